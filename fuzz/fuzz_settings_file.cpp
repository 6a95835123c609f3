// The settings file reader: any text is read or refused as damaged, and a file read
// and written keeps every key and value.

#include "fuzz_input.h"
#include "tal_regtext.h"

using namespace tal_regstore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<RegFile> file = ParseRegFile(InputText(data, size));
    if (!file)
        return 0;
    for (const StoredKey& key : file->Keys())
        FUZZ_CHECK(IsKeyPath(key.path));

    std::string written = RegFileText(*file);
    std::optional<RegFile> reread = ParseRegFile(written);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(reread->Keys() == file->Keys());
    FUZZ_CHECK(RegFileText(*reread) == written);
    return 0;
}
