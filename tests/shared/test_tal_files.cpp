#include "isolated_env.h"
#include "tal_except.h"
#include "tal_files.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(WholeFiles, AFileBeyondItsLimitIsRefusedClearly) {
    std::string path = FreshFolder("limit") + "/file";
    WriteFileAtomically(path, std::string(10, 'x'));
    EXPECT_EQ(ReadWholeFile(path, 10), std::string(10, 'x'));
    try {
        ReadWholeFile(path, 9);
        FAIL() << "read beyond the limit";
    } catch (const InOutError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Unable to read \"" + path + "\": it is larger than 9 bytes");
    }
}

TEST(WholeFiles, AFolderIsNoFile) {
    std::string folder = FreshFolder("a folder");
    EXPECT_THROW(ReadWholeFile(folder), InOutError);
}
