#include "error_log_fixture.h"
#include "isolated_env.h"
#include "tal_error.h"
#include "tal_except.h"
#include "tal_files.h"

#include <filesystem>

namespace fs = std::filesystem;

TEST(ErrorLogFormat, EntryIsStampUnitRoutineMessage) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 14;
    when.tm_min = 5;
    EXPECT_EQ(FormatLogEntry(when, "u_main", "CatchError", "CE-Trap: boom"),
              "2026-03-07 14:05 u_main CatchError CE-Trap: boom");
}

TEST(ErrorLogFormat, LinesEndWithCrLfLfOrCr) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitLogLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLogLines("\r\n"), (Lines{""}));
    EXPECT_EQ(SplitLogLines(""), Lines{});
    EXPECT_EQ(JoinLogLines({"a", "b"}), "a\r\nb\r\n");
}

TEST_F(ErrorLog, NoFileMeansAnEmptyLogAndAFolder) {
    EXPECT_FALSE(OpenErrLog());
    EXPECT_TRUE(fs::is_directory(fs::path(ErrFileName).parent_path()));
    EXPECT_EQ(fs::path(ErrFileName).filename(),
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
}

TEST_F(ErrorLog, OneEmptyLineCountsAsAnEntry) {
    OpenErrLog();
    WriteFileAtomically(ErrFileName, "\r\n");
    EXPECT_TRUE(OpenErrLog());
    EXPECT_EQ(ErrLog.size(), 1u);
}

TEST_F(ErrorLog, EveryEntryReachesTheFileAtOnce) {
    OpenErrLog();
    LogError("u_main", "CatchError", "first\r\nsecond", false);
    std::string content = FileContent();
    EXPECT_NE(content.find(" u_main CatchError first\r\nsecond\r\n"), std::string::npos) << content;
    // A reload loses nothing, and the line break makes two entries.
    EXPECT_TRUE(OpenErrLog());
    EXPECT_EQ(ErrLog.size(), 2u);
    EXPECT_EQ(ErrLog[1], "second");
}

TEST_F(ErrorLog, ShowingAnEntryUsesAPlainBoxWithTheAppName) {
    LogError("tal_inst", "UpdateNow", "Update failed to download", true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::string(AppName()) + "|Update failed to download");
}

TEST_F(ErrorLog, LoggingBeforeOpeningKeepsTheEntriesOfTheFile) {
    fs::create_directories(fs::path(ErrLogPath()).parent_path());
    WriteFileAtomically(ErrLogPath(), "old entry\r\n");
    LogError("u_main", "CatchError", "new", false);
    EXPECT_EQ(ErrFileName, ErrLogPath());
    std::string content = FileContent();
    EXPECT_EQ(content.rfind("old entry\r\n", 0), 0u) << content;
    EXPECT_NE(content.find(" new\r\n"), std::string::npos) << content;
}

TEST_F(ErrorLog, EraseThenCloseLeavesAnEmptyFile) {
    OpenErrLog();
    LogError("u_main", "CatchError", "x", false);
    EraseErrLog();
    EXPECT_EQ(FileContent(), "");
    CloseErrLog();
    EXPECT_EQ(FileContent(), "");
    EXPECT_FALSE(OpenErrLog());
}

TEST_F(ErrorLog, CloseWithoutOpeningWritesNoFile) {
    CloseErrLog();
    EXPECT_FALSE(fs::exists(ErrLogPath()));
}

TEST_F(ErrorLog, AnUnreadableFileRaisesAndIsNeverOverwritten) {
    // A folder where the file should be cannot be read as a file, even by root.
    fs::create_directories(ErrLogPath());
    EXPECT_THROW(OpenErrLog(), InOutError);
    LogError("u_main", "CatchError", "kept in memory", false);
    EXPECT_THROW(SaveErrLog(), InOutError); // as a support request saves it
    EXPECT_TRUE(fs::is_directory(ErrLogPath()));
    EXPECT_EQ(ErrLog.size(), 1u);
}

TEST_F(ErrorLog, AnEntryAfterClosingKeepsTheEarlierOnes) {
    OpenErrLog();
    LogError("u_main", "CatchError", "before closing", false);
    CloseErrLog();
    EXPECT_TRUE(ErrLog.empty());
    LogError("u_main", "FormCloseQuery", "while closing", false);
    std::string content = FileContent();
    EXPECT_NE(content.find("before closing\r\n"), std::string::npos) << content;
    EXPECT_NE(content.find("while closing\r\n"), std::string::npos) << content;
}

TEST_F(ErrorLog, ReportedEntriesStayInTheFileUntilCloseButDoNotComeBack) {
    OpenErrLog();
    LogError("u_main", "CatchError", "reported", false);
    std::string saved = FileContent();
    ClearReportedErrLog();
    EXPECT_TRUE(ErrLog.empty());
    EXPECT_EQ(FileContent(), saved); // there to attach to the request
    EXPECT_FALSE(OpenErrLog());
    // What is logged next (a failed update check) follows them in the file.
    LogError("tal_privs", "FindUpdate", "later", false);
    EXPECT_EQ(ErrLog.size(), 1u);
    std::string content = FileContent();
    EXPECT_EQ(content.rfind(saved, 0), 0u) << content;
    EXPECT_NE(content.find(" later\r\n"), std::string::npos) << content;
    EXPECT_TRUE(OpenErrLog());
    EXPECT_EQ(ErrLog.size(), 1u);
    // Closing the program leaves only what was not reported.
    CloseErrLog();
    content = FileContent();
    EXPECT_EQ(content.find("reported"), std::string::npos) << content;
    EXPECT_NE(content.find(" later\r\n"), std::string::npos) << content;
}
