#include "error_log_fixture.h"
#include "isolated_env.h"
#include "tal_error.h"
#include "tal_except.h"
#include "tal_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Files written while it lives may grow to `bytes` only (even for root); a write
// beyond fails with EFBIG instead of ending the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

std::string ReadError(const std::string& path) {
    try {
        ReadWholeFile(path);
    } catch (const InOutError& error) {
        return error.what();
    }
    return "<read>";
}

mode_t Permissions(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

} // namespace

TEST(WholeFiles, OnlyRegularFilesAreRead) {
    std::string pipe = FreshFolder("pipe") + "/settings.reg";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string device = FreshFolder("device") + "/settings.reg";
    fs::create_symlink("/dev/zero", device);
    // Neither waits for a writer nor reads without end.
    for (const std::string& path : {pipe, device, std::string("/dev/zero")})
        EXPECT_EQ(ReadError(path), "Unable to open \"" + path + "\": it is not a regular file");
}

TEST(WholeFiles, ReplacingKeepsThePermissions) {
    std::string folder = FreshFolder("permissions");
    for (mode_t mode : {0444, 0600, 0640}) {
        std::string path = folder + "/file" + std::to_string(mode);
        WriteFileAtomically(path, "old");
        chmod(path.c_str(), mode);
        WriteFileAtomically(path, "new");
        EXPECT_EQ(Permissions(path), mode);
        EXPECT_EQ(ReadWholeFile(path), "new");
    }
}

TEST_F(ErrorLog, AFailedSaveLeavesTheFileAsItWas) {
    OpenErrLog();
    LogError("u_main", "CatchError", "saved", false);
    std::string before = FileContent();
    {
        FileSizeLimit full(before.size()); // the disk takes no more than the file holds
        LogError("u_main", "CatchError", "not saved", false);
    }
    EXPECT_EQ(FileContent(), before);
    EXPECT_EQ(ErrLog.size(), 2u);
    for (const auto& entry : fs::directory_iterator(fs::path(ErrFileName).parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}
