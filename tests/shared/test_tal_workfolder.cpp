/*
 * Checks MakePrivateFolder and CreateNewFile on every platform, inside folders made fresh below
 * the isolated test root. MakePrivateFolder must create a missing folder and accept one it made
 * before. When a plain file stands in the folder's place, it must throw InOutError and leave the
 * file untouched. CreateNewFile must empty an existing file and return nullptr when the parent
 * folder does not exist.
 */
#include "isolated_env.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_os.h"
#include "tal_workfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Joins with the platform's separator rather than '/', so the same test works on Windows and
// POSIX.
std::string Inside(const std::string& folder, const std::string& name) {
    return folder + tal_os::PathSeparator() + name;
}

// Writes `content` into a file made by CreateNewFile.
bool CreateWith(const std::string& path, const std::string& content) {
    std::FILE* file = CreateNewFile(path);
    if (file == nullptr)
        return false;
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // The file is closed even after a short write; success needs a full write and a clean close,
    // because buffered data may only fail to reach the disk at fclose.
    return std::fclose(file) == 0 && written;
}

} // namespace

TEST(PrivateFolder, AMissingFolderIsMadeAndAnOwnOneAccepted) {
    std::string folder = Inside(FreshFolder("private-new"), "Tallowmere");
    EXPECT_NO_THROW(MakePrivateFolder(folder));
    EXPECT_TRUE(fs::is_directory(tal_os::ToPath(folder)));
    EXPECT_NO_THROW(MakePrivateFolder(folder));
}

TEST(PrivateFolder, AFileInItsPlaceIsRefused) {
    std::string folder = Inside(FreshFolder("private-file"), "Tallowmere");
    WriteFileAtomically(folder, "not a folder");
    EXPECT_THROW(MakePrivateFolder(folder), InOutError);
    // The unchanged content shows that the refusal left the file alone instead of replacing it.
    EXPECT_EQ(ReadWholeFile(folder), "not a folder");
}

TEST(CreateNewFile, ReplacesAnOldFile) {
    std::string path = Inside(FreshFolder("new-file"), "setup.exe");
    WriteFileAtomically(path, "an old and longer installer");
    // The old content is longer, so reading back exactly "new" shows the file was truncated and
    // not just written over from its start.
    ASSERT_TRUE(CreateWith(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST(CreateNewFile, FailsInAMissingFolder) {
    std::string path = Inside(Inside(FreshFolder("new-file-missing"), "absent"), "setup.exe");
    EXPECT_EQ(CreateNewFile(path), nullptr);
}
