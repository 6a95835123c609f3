#include "isolated_env.h"
#include "tal_http.h"
#include "tal_https_client_posix.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool IsMapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(library) != std::string::npos)
            return true;
    return false;
}

// Exits 0 when libcurl comes in with the first download and not before.
[[noreturn]] void DownloadOnceInAFreshProcess() {
    const bool loadedBefore = IsMapped("libcurl");
    try {
        DownloadToFile("https://127.0.0.1:1/nothing", testing::TempDir() + "/nothing");
    } catch (const DownloadError&) { // nothing listens there
    }
    std::exit(!loadedBefore && IsMapped("libtrayloft_https") && IsMapped("libcurl") ? 0 : 1);
}

// The error `check` raises, or "" when it raises none.
template <typename Check> std::string RefusalOf(Check check) {
    try {
        check();
    } catch (const DownloadError& error) {
        return error.what();
    }
    return "";
}

} // namespace

// The program starts without libcurl and its network and TLS libraries.
TEST(HttpsClientDeathTest, LibcurlLoadsWithTheFirstDownload) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the check runs in a new process
    EXPECT_EXIT(DownloadOnceInAFreshProcess(), testing::ExitedWithCode(0), "");
}

// The module is found from the program's own full path, never from the working folder.
TEST(HttpsClientModule, IsLookedForByTheProgramsFullPathOnly) {
    const std::pair<std::string, std::string> refused[] = {
        {"", "the program's own location cannot be read"},
        {"Trayloft", "\"Trayloft\" is not a full path"},
        {"./bin/Trayloft", "\"./bin/Trayloft\" is not a full path"},
    };
    for (const auto& [program, why] : refused)
        EXPECT_NE(RefusalOf([&] { tal_https_client::ModulePathOf(program); }).find(why),
                  std::string::npos)
            << program;

    std::filesystem::path module = tal_https_client::ModulePathOf("/opt/trayloft/bin/Trayloft");
    EXPECT_TRUE(module.is_absolute());
    EXPECT_EQ(module, module.lexically_normal());
    EXPECT_EQ(module.string().rfind("/opt/trayloft/", 0), 0u) << module;
    EXPECT_EQ(module.filename(), "libtrayloft_https.so");
}

// A module that another user could have changed, or could change, is not loaded.
TEST(HttpsClientModule, IsRefusedWhenOthersCanWriteIt) {
    struct Case {
        mode_t folder, module;
        std::string why; // "" when it is loaded
    };
    const Case cases[] = {
        {0755, 0644, ""},
        {0700, 0500, ""},
        {0755, 0664, "libtrayloft_https.so\" can be written by other users"},
        {0755, 0646, "libtrayloft_https.so\" can be written by other users"},
        {0775, 0644, "lib\" can be written by other users"},
        {0757, 0644, "lib\" can be written by other users"},
        {01777, 0644, "lib\" can be written by other users"},
    };
    const std::string folder = FreshFolder("https-module") + "/lib";
    const std::string module = folder + "/libtrayloft_https.so";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    TouchFile(module);
    for (const Case& c : cases) {
        ASSERT_EQ(chmod(folder.c_str(), c.folder), 0);
        ASSERT_EQ(chmod(module.c_str(), c.module), 0);
        std::string refusal =
            RefusalOf([&] { tal_https_client::CheckModuleIsSafe(module, geteuid()); });
        if (c.why.empty())
            EXPECT_EQ(refusal, "") << std::oct << c.folder << " " << c.module;
        else
            EXPECT_NE(refusal.find(c.why), std::string::npos)
                << std::oct << c.folder << " " << c.module << ": " << refusal;
    }
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    EXPECT_NE(RefusalOf([&] {
                  tal_https_client::CheckModuleIsSafe(folder + "/gone.so", geteuid());
              }).find("gone.so"),
              std::string::npos);
}

// Only the user's own module, or root's, is loaded.
TEST(HttpsClientModule, IsRefusedWhenItBelongsToAnotherUser) {
    const std::string folder = FreshFolder("https-owner") + "/lib";
    const std::string module = folder + "/libtrayloft_https.so";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    TouchFile(module);
    auto refusalFor = [&](uid_t user) {
        return RefusalOf([&] { tal_https_client::CheckModuleIsSafe(module, user); });
    };
    if (geteuid() != 0) {
        // Only root can give files away: check the user's own for another user instead.
        EXPECT_NE(refusalFor(geteuid() + 1).find(folder + "\" belongs to another user"),
                  std::string::npos);
        return;
    }
    const uid_t stranger = 4242;
    for (const std::string& owned : {module, folder}) {
        ASSERT_EQ(chown(owned.c_str(), stranger, static_cast<gid_t>(-1)), 0);
        EXPECT_NE(refusalFor(0).find(owned + "\" belongs to another user"), std::string::npos)
            << owned;
        ASSERT_EQ(chown(owned.c_str(), 0, static_cast<gid_t>(-1)), 0);
    }
    EXPECT_EQ(refusalFor(stranger), ""); // root's own module is loaded for every user
}
