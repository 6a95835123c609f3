#include "tal_http.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

} // namespace

// The program starts without libcurl and its network and TLS libraries.
TEST(HttpsClientDeathTest, LibcurlLoadsWithTheFirstDownload) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the check runs in a new process
    EXPECT_EXIT(DownloadOnceInAFreshProcess(), testing::ExitedWithCode(0), "");
}
