/*
 * Checks on POSIX that the work folder, and the downloads made in it, resist what another user
 * could plant there beforehand: a symbolic link, a folder with group or other permission bits, or
 * a folder owned by someone else. The PlantedWorkFolder fixture gives each test an empty base
 * folder and, outside it, a victim file whose content must survive. ExpectRefused requires
 * MakePrivateFolder to throw an InOutError whose message contains a given phrase. A last test
 * checks the order in which TempFolder falls back through TMP, XDG_RUNTIME_DIR, XDG_CACHE_HOME and
 * HOME.
 */
#include "isolated_env.h"
#include "scoped_env.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_workfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// What another user of the machine could plant where the work folder goes.
class PlantedWorkFolder : public testing::Test {
protected:
    void SetUp() override {
        base = FreshFolder("planted");
        folder = base + "/Tallowmere";
        victim = FreshFolder("victim") + "/precious.txt";
        WriteFileAtomically(victim, "the victim's own words");
    }

    void ExpectRefused(const std::string& why) {
        try {
            MakePrivateFolder(folder);
            // Reached only when nothing was thrown; any exception other than InOutError leaves the
            // test and fails it as well.
            ADD_FAILURE() << "accepted";
        } catch (const InOutError& error) {
            // Matching part of the message shows which check refused the folder, so a refusal for
            // the wrong reason still fails.
            EXPECT_NE(std::string(error.what()).find(why), std::string::npos) << error.what();
        }
    }

    std::string base, folder, victim;
};

TEST_F(PlantedWorkFolder, ALinkToAnotherFolderIsRefused) {
    fs::create_symlink(fs::path(victim).parent_path(), folder);
    ExpectRefused("is a link");
}

TEST_F(PlantedWorkFolder, AFolderOpenToOthersIsRefused) {
    // Each mode grants group or other users at least one bit; for example, 0701 leaves only
    // execute for others, and even that must be refused.
    for (mode_t mode : {0770, 0707, 0750, 0701}) {
        SCOPED_TRACE(mode);
        // Removes the folder left by the previous mode so that mkdir succeeds on every pass.
        fs::remove_all(folder);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        // mkdir's mode is reduced by the umask, so chmod sets the exact bits under test.
        ASSERT_EQ(chmod(folder.c_str(), mode), 0);
        ExpectRefused("is open to other users");
    }
}

TEST_F(PlantedWorkFolder, AFolderOfAnotherUserIsRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Handing the folder to a user and group id other than root's needs root, hence the skip
    // above.
    ASSERT_EQ(chown(folder.c_str(), 12345, 12345), 0);
    ExpectRefused("belongs to another user");
}

TEST_F(PlantedWorkFolder, ANewFolderIsTheUsersAlone) {
    MakePrivateFolder(folder);
    struct stat info {};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    // Masking with 0777 drops the file-type bits, so only the permission bits are compared.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
}

TEST_F(PlantedWorkFolder, ALinkPlantedAsTheDownloadIsReplacedNotFollowed) {
    MakePrivateFolder(folder);
    std::string download = folder + "/Trayloft.txt";
    // The download's name already exists as a link to the victim, so writing through it would
    // overwrite the victim's file.
    fs::create_symlink(victim, download);
    std::FILE* file = CreateNewFile(download);
    ASSERT_NE(file, nullptr);
    std::fputs("downloaded", file);
    std::fclose(file);
    // CreateNewFile must have put a regular file in the link's place rather than following it.
    EXPECT_FALSE(fs::is_symlink(download));
    EXPECT_EQ(ReadWholeFile(download), "downloaded");
    EXPECT_EQ(ReadWholeFile(victim), "the victim's own words");
    struct stat info {};
    ASSERT_EQ(lstat(download.c_str(), &info), 0);
    // The file that replaced the link must be readable and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Without TMP the work goes below a folder of the user's own, never the shared /tmp.
TEST(TempFolder, WithoutTmpAFolderOfTheUsersOwn) {
    // ScopedEnv restores all four variables when the test ends; TMP is set empty first only so
    // that its old value is saved, and is then unset.
    ScopedEnv tmp("TMP", "");
    ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1000");
    ScopedEnv cache("XDG_CACHE_HOME", "/home/ann/.cache");
    ScopedEnv home("HOME", "/home/ann");
    unsetenv("TMP");
    EXPECT_EQ(TempFolder(), "/run/user/1000");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(TempFolder(), "/home/ann/.cache");
    unsetenv("XDG_CACHE_HOME");
    // With XDG_CACHE_HOME gone as well, the same path is built from HOME with .cache added.
    EXPECT_EQ(TempFolder(), "/home/ann/.cache");
    setenv("TMP", "/var/tmp/ann", 1);
    // A set TMP wins over all the other variables.
    EXPECT_EQ(TempFolder(), "/var/tmp/ann");
}
