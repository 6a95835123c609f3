// The error-log reader: any log file loads, its lines hold no line end, and saving the
// log and loading it again gives the same entries.

#include "fuzz_input.h"
#include "isolated_env.h"
#include "tal_error.h"
#include "tal_os.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

void WriteLogFile(std::string_view content) {
    static const bool isolated = [] {
        IsolateEnvironment();
        std::atexit([] { std::filesystem::remove_all(TestRoot()); });
        OpenErrLog(); // makes the log's folder and names its file
        return true;
    }();
    (void)isolated;
    std::FILE* file = tal_os::OpenFile(ErrLogPath(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(content.data(), 1, content.size(), file) == content.size());
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view content = InputText(data, size);
    WriteLogFile(content);

    OpenErrLog();
    std::vector<std::string> loaded = ErrLog;
    for (const std::string& line : loaded)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(SplitLogLines(JoinLogLines(loaded)) == loaded);

    SaveErrLog();
    OpenErrLog();
    FUZZ_CHECK(ErrLog == loaded);
    return 0;
}
