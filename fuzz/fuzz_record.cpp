// The record decoder: any 520 bytes decode, every text field stays inside its capacity,
// and encoding the record gives the same bytes back, but for a length byte beyond its
// field's capacity, which comes back as the capacity.

#include "_common.h"
#include "fuzz_input.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecordBytes bytes{};
    std::copy_n(data, std::min(size, bytes.size()), bytes.begin());

    COM_BINREC record = DecodeRecord(bytes);
    RecordBytes expected = bytes;
    size_t offset = 400;
    for (size_t capacity : {20, 10, 10, 10, 20, 10, 20, 10}) {
        expected[offset] = static_cast<uint8_t>(std::min<size_t>(expected[offset], capacity));
        offset += 1 + capacity;
    }
    FUZZ_CHECK(EncodeRecord(record) == expected);

    FUZZ_CHECK(record.COM_BINMAT.text().size() <= 20);
    FUZZ_CHECK(record.COM_BINTHK.text().size() <= 10);
    FUZZ_CHECK(record.COM_BINHIGH.text().size() <= 10);
    FUZZ_CHECK(record.COM_BINDEEP.text().size() <= 10);
    FUZZ_CHECK(record.COM_DIVMAT.text().size() <= 20);
    FUZZ_CHECK(record.COM_DIVTHK.text().size() <= 10);
    FUZZ_CHECK(record.COM_BATMAT.text().size() <= 20);
    FUZZ_CHECK(record.COM_BATTHK.text().size() <= 10);
    return 0;
}
