#include "isolated_env.h"
#include "scoped_env.h"
#include "settings_fixture.h"
#include "small_disk.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_reg.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;
using tal_regstore::OpenKey;

namespace {

std::string SettingsFile() {
    return ConfigFolder() + "/Tallowmere/" + AppName() + ".reg";
}

std::string ReadAll(const std::string& path) {
    return ReadWholeFile(path).value_or("");
}

// Dates the file a day back, so that a later write shows in its time.
fs::file_time_type Backdate(const std::string& path) {
    fs::file_time_type earlier = fs::last_write_time(path) - std::chrono::hours(24);
    fs::last_write_time(path, earlier);
    return earlier;
}

void StoreBoth(const std::string& path) {
    SetRegS("Data", "Path", path);
    SetRegB("Application", "Hints", false);
}

// What the program reads at start: the data folder and the hint switch.
std::pair<std::string, bool> ReadBothSettings() {
    return {GetRegS("Data", "Path", ""), GetRegB("Application", "Hints", true)};
}

} // namespace

TEST_F(SettingsTest, EachApplicationHasOneReadableFile) {
    SetRegB("Application", "Hints", false);
    SetRegS("Data", "Path", "/home/shop/bins");

    std::string text = ReadAll(SettingsFile());
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\" + KeyPath("Application") +
                        "]\n"
                        "\"Hints\"=dword:00000000\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"Path\"=\"/home/shop/bins\"\n"), std::string::npos) << text;

    // No temporary file is left beside it.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(SettingsFile()).parent_path()))
        if (entry.path().filename().string().starts_with(AppName() + "."))
            files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{AppName() + ".reg"});
}

TEST_F(SettingsTest, EveryByteOfATextSurvives) {
    std::string text;
    for (int byte = 255; byte >= 0; --byte)
        text += static_cast<char>(byte);
    SetRegS("Data", "Path", text);
    EXPECT_EQ(GetRegS("Data", "Path", ""), text);
}

TEST_F(SettingsTest, ADamagedFileReadsAsEmptyAndIsRewrittenWhole) {
    ReadBothSettings();
    const std::string fresh = ReadAll(SettingsFile());
    SetRegB("Application", "Hints", false);
    SetRegS("Data", "Path", "/home/shop/bins");
    const std::string full = ReadAll(SettingsFile());

    std::vector<std::string> damaged = {std::string("\0\x01\xFE\xFF[\"=\n\n\x7F", 10),
                                        std::string(4096, '\0'), full + "trailing garbage"};
    // Cut short before its last line is complete: at the ends of lines, where the rest
    // still reads well, and at places in between.
    for (size_t length = 0; length + 1 < full.size(); ++length)
        if (length % 8 == 0 || full[length - 1] == '\n')
            damaged.push_back(full.substr(0, length));

    for (const std::string& content : damaged) {
        WriteFileAtomically(SettingsFile(), content);
        EXPECT_EQ(ReadBothSettings(), std::make_pair(std::string(), true)) << content;
        EXPECT_EQ(ReadAll(SettingsFile()), fresh) << content;
    }
}

TEST_F(SettingsTest, AnUnwritableLocationLeavesTheDefaults) {
    // The configuration folder is a plain file, so nothing can be created below it,
    // whoever runs the test.
    const std::string blocker = FreshFolder("unwritable") + "/config";
    WriteFileAtomically(blocker, "not a folder");
    ScopedEnv config("XDG_CONFIG_HOME", blocker);

    EXPECT_TRUE(GetRegB("Application", "Hints", true));
    EXPECT_FALSE(GetRegB("Application", "Hints", false));
    EXPECT_EQ(GetRegS("Data", "Path", ""), "");
    EXPECT_EQ(GetRegS("Data", "Path", "/bins"), "/bins");
    EXPECT_NO_THROW(SetRegB("Application", "Hints", false));
    EXPECT_NO_THROW(SetRegS("Data", "Path", "/bins"));
    EXPECT_THROW(OpenKey(KeyPath("Data"), true), InOutError);
}

TEST_F(SettingsTest, AFailedWriteLeavesNoTemporaryFile) {
    // A folder in the file's place can be neither read as settings nor replaced.
    fs::create_directories(fs::path(SettingsFile()) / "in the way");

    EXPECT_NO_THROW(SetRegS("Data", "Path", "/bins"));
    EXPECT_TRUE(GetRegB("Application", "Hints", true));
    for (const auto& entry : fs::directory_iterator(fs::path(SettingsFile()).parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(AppName() + ".reg."))
            << entry.path();
}

TEST_F(SettingsTest, AReadWritesOnlyWhenItStoresTheDefault) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool rewritten;
    };
    const Case cases[] = {
        {"both stored", [] { StoreBoth("/bins"); }, false},
        {"empty text", [] { StoreBoth(""); }, true},
        {"number missing", [] { SetRegS("Data", "Path", "/bins"); }, true},
        {"number stored as text",
         [] {
             StoreBoth("/bins");
             StoreString("Application", "Hints", "0");
         },
         true},
    };
    for (const Case& c : cases) {
        fs::remove(SettingsFile());
        c.prepare();
        fs::file_time_type before = Backdate(SettingsFile());
        ReadBothSettings();
        EXPECT_EQ(fs::last_write_time(SettingsFile()) != before, c.rewritten) << c.what;
    }
}

TEST_F(SettingsTest, AnOpenKeySeesWhatOthersWrite) {
    auto data = OpenKey(KeyPath("Data"), true);
    auto application = OpenKey(KeyPath("Application"), true);
    ASSERT_TRUE(data && application);
    data->WriteString("Path", "/bins");
    application->WriteDword("Hints", 0);
    EXPECT_EQ(data->Read("Path").text, "/bins");

    // Another copy of the program replaces the file.
    std::string text = ReadAll(SettingsFile());
    text.replace(text.find("/bins"), 5, "/shop");
    WriteFileAtomically(SettingsFile(), text);
    EXPECT_EQ(data->Read("Path").text, "/shop");
    EXPECT_EQ(application->Read("Hints").type, tal_regstore::ValueType::Dword);
}

TEST_F(SettingsTest, KeysOutsideAnApplicationCannotBeOpened) {
    for (const char* path :
         {"Software", "Software\\Tallowmere", "Environment\\Tallowmere\\App", "Software\\..\\App",
          "Software\\Tallowmere\\..", "Software\\Tallowmere\\a/b", "Software\\\\Tallowmere\\App"})
        EXPECT_EQ(OpenKey(path, true), nullptr) << path;
    EXPECT_NE(OpenKey("SOFTWARE\\Tallowmere\\" + AppName(), true), nullptr);
}

TEST_F(SettingsTest, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    const std::string damaged[] = {
        "[HKEY_CURRENT_USER\\Software\\Tallowmere\\X]\n\"Path\"=\"/bins",
        "\"Path\"=\"/shop\"\n; end\n",
        "[HKEY_CURRENT_USER\\Software\\Tallowmere\\X]\n\"Hints\"=dword:1\n; end\n",
    };
    fs::create_directories(fs::path(SettingsFile()).parent_path());
    for (const std::string& text : damaged) {
        WriteFileAtomically(SettingsFile(), text);
        EXPECT_EQ(GetRegS("Data", "Path", ""), "") << text;
    }
    EXPECT_EQ(ReadAll(SettingsFile() + ".damaged"), damaged[0]);
    EXPECT_EQ(ReadAll(SettingsFile() + ".damaged.2"), damaged[1]);
    EXPECT_EQ(ReadAll(SettingsFile() + ".damaged.3"), damaged[2]);
    EXPECT_EQ(ReadBothSettings(), std::make_pair(std::string(), true));
}

TEST_F(SettingsTest, ASettingsFileThatIsALinkStaysALink) {
    // The file lives with the user's other dotfiles, and the settings folder links to it.
    SetRegS("Data", "Path", "/bins");
    const std::string kept = FreshFolder("dotfiles") + "/" + AppName() + ".reg";
    fs::rename(SettingsFile(), kept);
    fs::create_symlink(kept, SettingsFile());

    SetRegS("Data", "Path", "/shop");
    EXPECT_TRUE(fs::is_symlink(SettingsFile()));
    EXPECT_NE(ReadAll(kept).find("\"Path\"=\"/shop\""), std::string::npos) << ReadAll(kept);

    // A damaged file behind the link is kept beside itself, and the link still leads to
    // the new one.
    WriteFileAtomically(kept, "damaged");
    SetRegS("Data", "Path", "/bins");
    EXPECT_TRUE(fs::is_symlink(SettingsFile()));
    EXPECT_EQ(ReadAll(kept + ".damaged"), "damaged");
    EXPECT_EQ(GetRegS("Data", "Path", ""), "/bins");
}

TEST_F(SettingsTest, AWriteBeyondTheReadLimitIsRefusedAndTheFileStaysReadable) {
    SetRegS("Data", "Path", "/bins");
    auto key = OpenKey(KeyPath("Data"), true);
    ASSERT_TRUE(key);
    const std::string tooLong(1024 * 1024, 'x');
    EXPECT_THROW(key->WriteString("Notes", tooLong), InOutError);
    EXPECT_LE(fs::file_size(SettingsFile()), tooLong.size());
    EXPECT_EQ(Stored("Data", "Path").text, "/bins");
    EXPECT_NO_THROW(key->WriteString("Notes", "short"));
    EXPECT_EQ(Stored("Data", "Notes").text, "short");
}

TEST_F(SettingsTest, ALockThatAnotherProgramKeepsEndsInAnError) {
    SetRegS("Data", "Path", "/bins");
    auto key = OpenKey(KeyPath("Data"), false);
    ASSERT_TRUE(key);
    // flock locks belong to an open folder, so a second opening in this process stands
    // for another program.
    int other = open(fs::path(SettingsFile()).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    try {
        key->WriteString("Path", "/shop");
        ADD_FAILURE() << "the write went on without the lock";
    } catch (const InOutError& error) {
        EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos) << error.what();
    }
    close(other);
    EXPECT_EQ(Stored("Data", "Path").text, "/bins");
    key->WriteString("Path", "/shop");
    EXPECT_EQ(Stored("Data", "Path").text, "/shop");
}

TEST_F(SettingsTest, AFileChangedByHandIsReadAgain) {
    // A file left alone for a day is read once and then remembered; a later change,
    // however small, is seen.
    SetRegS("Data", "Path", "/bins");
    fs::file_time_type yesterday = Backdate(SettingsFile());
    EXPECT_EQ(Stored("Data", "Path").text, "/bins");
    std::string text = ReadAll(SettingsFile());
    text.replace(text.find("/bins"), 5, "/shop");
    {
        std::ofstream rewrite(SettingsFile(), std::ios::binary | std::ios::trunc);
        rewrite << text;
    }
    fs::last_write_time(SettingsFile(), yesterday + std::chrono::seconds(1));
    EXPECT_EQ(Stored("Data", "Path").text, "/shop");
}

TEST_F(SettingsTest, AFileThatIsNoFileIsNeitherReadNorReplaced) {
    fs::create_directories(fs::path(SettingsFile()).parent_path());
    fs::create_symlink("/dev/zero", SettingsFile());
    EXPECT_EQ(ReadBothSettings(), std::make_pair(std::string(), true));
    EXPECT_NO_THROW(SetRegS("Data", "Path", "/bins"));
    EXPECT_TRUE(fs::is_symlink(SettingsFile()));
    EXPECT_FALSE(fs::exists(SettingsFile() + ".damaged"));
}

TEST_F(SettingsTest, TwoRunningCopiesNeverLoseASetting) {
    // Two copies of the program write at the same moment: each its own counter and both
    // the shared data folder. With every write read, changed and replaced under the lock,
    // each counter ends at its last value and the folder is one that a copy wrote.
    constexpr int kWrites = 300;
    SetRegS("Data", "Path", "/start");
    std::vector<pid_t> writers;
    for (int copy = 0; copy < 2; ++copy) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            try {
                for (int i = 0; i < kWrites; ++i) {
                    SetRegS("Data", "Path", "/bins" + std::to_string(copy));
                    StoreDword("Data", "Count" + std::to_string(copy), static_cast<uint32_t>(i));
                }
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string path = GetRegS("Data", "Path", "");
    EXPECT_TRUE(path == "/bins0" || path == "/bins1") << path;
    for (const char* counter : {"Count0", "Count1"})
        EXPECT_EQ(Stored("Data", counter).dword, static_cast<uint32_t>(kWrites - 1)) << counter;
    EXPECT_FALSE(fs::exists(SettingsFile() + ".damaged"));
}

TEST_F(SettingsTest, ASettingThatCannotBeSavedIsKeptForTheRunAndReportedOnce) {
    std::vector<std::string> reports;
    SetSettingsFailureHandler(
        [&](const std::exception& error) { reports.push_back(error.what()); });
    // Larger than a settings file may grow, so no write of it succeeds here (the registry
    // of Windows takes it).
    const std::string tooLong(1024 * 1024, 'x');

    EXPECT_NO_THROW(SetRegS("Data", "Path", tooLong));
    EXPECT_NO_THROW(SetRegS("Data", "Notes", tooLong));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(GetRegS("Data", "Path", "/default"), tooLong);
    EXPECT_EQ(Stored("Data", "Path").type, tal_regstore::ValueType::Absent);

    // A write that succeeds ends the failure: the next one is reported again.
    SetRegB("Application", "Hints", false);
    EXPECT_FALSE(GetRegB("Application", "Hints", true));
    SetRegS("Data", "Path", tooLong);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].find("larger than"), std::string::npos) << reports[1];

    // Once it can be saved, the saved value is the one read.
    SetRegS("Data", "Path", "/bins");
    EXPECT_EQ(GetRegS("Data", "Path", ""), "/bins");
    EXPECT_EQ(Stored("Data", "Path").text, "/bins");
}

TEST_F(SettingsTest, ASettingWhoseSectionCannotBeAddedIsKeptForTheRunAndReportedOnce) {
    // Each cause leaves the store unable to add a section; a program that writes a new
    // setting must neither lose it nor count it as saved.
    struct Case {
        const char* cause;
        std::function<void()> arrange;
        const char* why; // in the report
    };
    int held = -1;
    const Case cases[] = {
        {"a file over the size limit",
         [] {
             fs::create_directories(fs::path(SettingsFile()).parent_path());
             WriteFileAtomically(SettingsFile(), std::string(1024 * 1024 + 1, ';'));
         },
         "larger than"},
        {"a pipe in the file's place",
         [] {
             fs::create_directories(fs::path(SettingsFile()).parent_path());
             ASSERT_EQ(mkfifo(SettingsFile().c_str(), 0600), 0);
         },
         "not a regular file"},
        {"a lock that another program keeps",
         [&] {
             SetRegS("Data", "Path", "/bins");
             held = open(fs::path(SettingsFile()).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
             ASSERT_GE(held, 0);
             ASSERT_EQ(flock(held, LOCK_EX), 0);
         },
         "locked"},
    };
    const std::string name = AppName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        SetAppName(name + std::to_string(&c - cases));
        c.arrange();
        ForgetUnsavedSettings();
        std::vector<std::string> reports;
        SetSettingsFailureHandler(
            [&](const std::exception& error) { reports.push_back(error.what()); });

        EXPECT_NO_THROW(SetRegS("Units", "Length", "mm"));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(c.why), std::string::npos) << reports[0];
        EXPECT_EQ(GetRegS("Units", "Length", "in"), "mm");
        EXPECT_EQ(PeekRegS("Units", "Length"), "mm");
        EXPECT_EQ(OpenKey(KeyPath("Units"), false), nullptr);

        // The failures that follow are kept too, and not reported again.
        EXPECT_NO_THROW(SetRegB("Window", "Maximised", true));
        EXPECT_TRUE(GetRegB("Window", "Maximised", false));
        EXPECT_EQ(reports.size(), 1u);
        if (held >= 0)
            close(std::exchange(held, -1));
    }
}

TEST_F(SettingsTest, ASettingThatAReadOnlyFolderRefusesIsKeptForTheRunAndReportedOnce) {
    SetRegS("Data", "Path", "/bins");
    const std::string folder = fs::path(SettingsFile()).parent_path().string();
    const std::string text = ReadAll(SettingsFile());
    // Root writes wherever the permissions say it may not, so for root the folder is a file
    // system of its own mounted read-only.
    std::optional<SmallDisk> disk;
    if (geteuid() == 0) {
        disk.emplace(folder);
        if (!disk->Mounted())
            GTEST_SKIP() << "root cannot mount a file system here to make a read-only folder";
        WriteFileAtomically(SettingsFile(), text);
        ASSERT_TRUE(disk->MakeReadOnly());
    } else {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec,
                        fs::perm_options::replace);
    }
    std::vector<std::string> reports;
    SetSettingsFailureHandler(
        [&](const std::exception& error) { reports.push_back(error.what()); });

    EXPECT_NO_THROW(SetRegS("Units", "Length", "mm")); // a section not yet in the store
    EXPECT_NO_THROW(SetRegS("Data", "Path", "/shop")); // and one that is
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(SettingsFile()), std::string::npos) << reports[0];
    EXPECT_EQ(GetRegS("Units", "Length", "in"), "mm");
    EXPECT_EQ(GetRegS("Data", "Path", ""), "/shop");
    EXPECT_EQ(ReadAll(SettingsFile()), text);
    if (!disk)
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

TEST_F(SettingsTest, AChangeByAnotherProgramRightAfterAWriteIsSeen) {
    // The program knows what it wrote without reading it back; an editor that changes the
    // file in place a moment later changes its size or its time, and is read.
    SetRegS("Data", "Path", "/bins");
    EXPECT_EQ(Stored("Data", "Path").text, "/bins");
    auto rewriteInPlace = [](const std::string& from, const std::string& to) {
        std::string text = ReadAll(SettingsFile());
        text.replace(text.find(from), from.size(), to);
        std::ofstream rewrite(SettingsFile(), std::ios::binary | std::ios::trunc);
        rewrite << text;
    };
    rewriteInPlace("/bins", "/bins/more");
    EXPECT_EQ(Stored("Data", "Path").text, "/bins/more");

    SetRegS("Data", "Path", "/bins");
    fs::file_time_type written = fs::last_write_time(SettingsFile());
    rewriteInPlace("/bins", "/shop");
    fs::last_write_time(SettingsFile(), written + std::chrono::seconds(1));
    EXPECT_EQ(Stored("Data", "Path").text, "/shop");
    EXPECT_EQ(GetRegS("Data", "Path", ""), "/shop");
}

TEST_F(SettingsTest, AFileAnotherProgramJustWroteIsReadAgainWhateverItsStamp) {
    // Another program writes the file, and changes it again in place within the same
    // moment: its size and time stay, only its bytes tell.
    SetRegS("Data", "Path", "/bins");
    WriteFileAtomically(SettingsFile(), ReadAll(SettingsFile()));
    EXPECT_EQ(Stored("Data", "Path").text, "/bins");
    fs::file_time_type written = fs::last_write_time(SettingsFile());
    std::string text = ReadAll(SettingsFile());
    text.replace(text.find("/bins"), 5, "/shop");
    {
        std::ofstream rewrite(SettingsFile(), std::ios::binary | std::ios::trunc);
        rewrite << text;
    }
    fs::last_write_time(SettingsFile(), written);
    EXPECT_EQ(Stored("Data", "Path").text, "/shop");
}
