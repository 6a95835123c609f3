/*
 * Converts the project record to and from its 520-byte file layout and fills a new project's
 * fields. EncodeRecord and DecodeRecord walk the same layout: the 10 by 10 bin widths as
 * little-endian floats, each row taking 40 bytes, then the eight text fields in the order EachText
 * visits them, each a length byte and its full capacity, then the two padding bytes. Both
 * directions go through EachText, so the field order is kept in one place.
 */
#include "_common.h"

#include "tal_os.h"

#include <bit>

namespace {

// The floats fill 10 rows of 10 places of 4 bytes, so the text starts at byte 400.
constexpr size_t kBinMatOffset = 400;
// The text fields take 21+11+11+11+21+11+21+11 = 118 bytes from 400, so the padding sits at 518
// and byte 520 ends the record.
constexpr size_t kPaddingOffset = 518;

void PutFloat(RecordBytes& bytes, size_t offset, float value) {
    // The bits are written low byte first by shifting, so the file is little-endian whatever the
    // host's byte order.
    uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

float GetFloat(const RecordBytes& bytes, size_t offset) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return std::bit_cast<float>(bits);
}

template <size_t N> size_t PutText(RecordBytes& bytes, size_t offset, const TextField<N>& field) {
    bytes[offset] = field.length;
    std::copy(field.bytes.begin(), field.bytes.end(), bytes.begin() + offset + 1);
    return offset + 1 + N;
}

template <size_t N> size_t GetText(const RecordBytes& bytes, size_t offset, TextField<N>& field) {
    // A length byte above the field's capacity, which a damaged file could hold, is cut to the
    // capacity so that text() never reads past the array.
    field.length = static_cast<uint8_t>(std::min<size_t>(bytes[offset], N));
    std::copy_n(bytes.begin() + offset + 1, N, field.bytes.begin());
    return offset + 1 + N;
}

// Visits the text fields in their order in the file.
template <typename Record, typename Visit> size_t EachText(Record& r, size_t offset, Visit visit) {
    offset = visit(offset, r.COM_BINMAT);
    offset = visit(offset, r.COM_BINTHK);
    offset = visit(offset, r.COM_BINHIGH);
    offset = visit(offset, r.COM_BINDEEP);
    offset = visit(offset, r.COM_DIVMAT);
    offset = visit(offset, r.COM_DIVTHK);
    offset = visit(offset, r.COM_BATMAT);
    return visit(offset, r.COM_BATTHK);
}

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

size_t Utf8CutLength(std::string_view text, size_t capacity) {
    if (text.size() <= capacity)
        return text.size();
    // Backs up from the first byte that would not fit over any continuation bytes, so the cut
    // lands on a lead byte: with capacity 3 and "ab" followed by a two-byte character, byte 3 is a
    // continuation, the cut moves to 2 and "ab" is kept.
    size_t cut = capacity;
    while (cut > 0 && IsUtf8Continuation(text[cut]))
        --cut;
    return cut;
}

RecordBytes EncodeRecord(const COM_BINREC& record) {
    RecordBytes bytes{};
    for (int row = 0; row < COM_ROWS; ++row)
        for (int place = 0; place < COM_PLACES; ++place)
            PutFloat(bytes, 40 * row + 4 * place, record.COM_BINVALS[row][place]);
    size_t end = EachText(record, kBinMatOffset, [&](size_t offset, const auto& field) {
        return PutText(bytes, offset, field);
    });
    // end is 518 here, the same offset DecodeRecord reads the padding from, so the two bytes come
    // back unchanged.
    std::copy(record.padding.begin(), record.padding.end(), bytes.begin() + end);
    return bytes;
}

COM_BINREC DecodeRecord(const RecordBytes& bytes) {
    COM_BINREC record;
    for (int row = 0; row < COM_ROWS; ++row)
        for (int place = 0; place < COM_PLACES; ++place)
            record.COM_BINVALS[row][place] = GetFloat(bytes, 40 * row + 4 * place);
    EachText(record, kBinMatOffset,
             [&](size_t offset, auto& field) { return GetText(bytes, offset, field); });
    std::copy_n(bytes.begin() + kPaddingOffset, 2, record.padding.begin());
    return record;
}

void BlankRecord(COM_BINREC& record) {
    for (auto& row : record.COM_BINVALS)
        row.fill(0.0f);
    record.COM_BINMAT.assign("?");
    record.COM_BINTHK.assign("0.5");
    record.COM_BINHIGH.assign("4");
    record.COM_BINDEEP.assign("6");
    record.COM_DIVMAT.assign("");
    record.COM_DIVTHK.assign("");
    record.COM_BATMAT.assign("?");
    record.COM_BATTHK.assign("0.5");
}

std::string ProjectFilePath(const std::string& folder, const std::string& name) {
    return folder + tal_os::PathSeparator() + name + ".dat";
}

const std::string COM_APP_DESC =
    "Trayloft helps you plan and build a wall of small storage bins, the kind usually "
    "mounted on a wall or a rack. Such bins keep collections of small parts in order in a "
    "garage, a workshop or any similar setting. They are usually built of wood or of "
    "man-made composites such as plywood, MDF or hardboard.";

const std::string COM_COPYRIGHT = "Copyright \u00A9 2026 Tallowmere";

const std::string COM_HINT_EULA = "License Agreement:\r\n"
                                  "\r\n"
                                  "This is a reminder that you have agreed to assume \r\n"
                                  "all responsibilities and liabilities for installation and \r\n"
                                  "use of this software.\r\n"
                                  "\r\n"
                                  "The most recent copy of the LICENSE is available \r\n"
                                  "by Clicking here.";

const std::string COM_HINT_COPYRIGHT =
    "Product Disclaimer\r\n"
    "\r\n"
    "Use this application at your own risk. I cannot be held\r\n"
    "liable under any circumstances for failure of this\r\n"
    "application to meet your needs. By using this software,\r\n"
    "you assume all liabilities.\r\n"
    "\r\n"
    "Warranties, Limitations, and Liabilities are presented\r\n"
    "in the most recent copy of the LICENSE which can be accessed\r\n"
    "by Clicking LICENSE (at the left)";
