/*
 * Checks POSIX rules: read-only status comes from the owner's write bit alone, and masks match
 * letters case-sensitively.
 */
#include "isolated_env.h"
#include "tal_sys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

// Read-only is a matter of the owner's write permission, so it holds whoever runs the
// program, root included.
TEST(IsReadOnlyFile, FollowsTheOwnersWritePermission) {
    std::string path = FreshFolder("permissions") + "/file.dat";
    std::ofstream(path) << "x";
    const std::pair<mode_t, bool> cases[] = {
        {0644, false}, {0200, false}, {0444, true}, {0577, true}, {0000, true}};
    for (const auto& [mode, readOnly] : cases) {
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        EXPECT_EQ(IsReadOnlyFile(path), readOnly) << std::oct << mode;
    }
}

TEST(GetFileList, MasksHeedTheCaseOfLetters) {
    std::string folder = FreshFolder("case");
    for (const char* name : {"a.dat", "B.DAT"})
        std::ofstream(folder + "/" + name) << "x";
    EXPECT_EQ(ListFolderFiles(folder, "*.dat", false), std::vector<std::string>{"a"});
    EXPECT_EQ(ListFolderFiles(folder, "*.DAT", false), std::vector<std::string>{"B"});
}
