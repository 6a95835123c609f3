/*
 * Checks Windows behaviour: read-only status from the file attribute, masks matching letters in
 * either case, backslash paths, the error log under APPDATA, TMP lookup, and UTF-8 texts reaching
 * the wide system calls as UTF-16.
 */
#include "_common.h"
#include "isolated_env.h"
#include "scoped_env.h"
#include "tal_error.h"
#include "tal_folders.h"
#include "tal_os.h"
#include "tal_sys.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <windows.h>

namespace {

// Creates or empties a file, reports a failure without stopping the test, and returns the path for
// use inline.
std::string TouchedFile(const std::string& path) {
    std::FILE* file = tal_os::OpenFile(path, "wb");
    EXPECT_NE(file, nullptr) << path;
    if (file != nullptr)
        std::fclose(file);
    return path;
}

// Wide form of a UTF-8 path, for the wide system calls.
std::wstring WideOf(const std::string& utf8) {
    return tal_os::ToPath(utf8).wstring();
}

} // namespace

TEST(IsReadOnlyFile, FollowsTheReadOnlyAttribute) {
    const std::string path = TouchedFile(FreshFolder("attributes") + "\\file.dat");
    const std::pair<DWORD, bool> cases[] = {
        {FILE_ATTRIBUTE_NORMAL, false},
        {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, false},
        {FILE_ATTRIBUTE_READONLY, true},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE, true},
    };
    for (const auto& [attributes, readOnly] : cases) {
        ASSERT_TRUE(SetFileAttributesW(WideOf(path).c_str(), attributes));
        EXPECT_EQ(IsReadOnlyFile(path), readOnly) << std::hex << attributes;
    }
    // Clears the attributes so the file is not left read-only.
    SetFileAttributesW(WideOf(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Results are sorted byte-wise, so "B" comes before "a".
TEST(GetFileList, MasksIgnoreTheCaseOfLetters) {
    const std::string folder = FreshFolder("case");
    for (const char* name : {"a.dat", "B.DAT", "\xC3\xA9.Dat", "\xC3\x89t\xC3\xA9.txt"})
        TouchedFile(folder + "\\" + name);
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"*.dat", {"B", "a", "\xC3\xA9"}},
        {"*.DAT", {"B", "a", "\xC3\xA9"}},
        {"b.dat", {"B"}},
        {"\xC3\xA9t\xC3\xA9.*", {"\xC3\x89t\xC3\xA9"}}, // été finds Été
    };
    for (const auto& [mask, names] : cases) {
        std::vector<std::string> listed = ListFolderFiles(folder, mask, false);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, names) << mask;
    }
}

TEST(WindowsPaths, AreJoinedWithBackslashes) {
    EXPECT_EQ(tal_os::PathSeparator(), '\\');
    // ProjectFilePath joins with a backslash and adds ".dat". ErrLogPath is APPDATA, a fixed
    // folder, and AppName with ".txt".
    EXPECT_EQ(ProjectFilePath("C:\\Shop", "Wall"), "C:\\Shop\\Wall.dat");

    ScopedEnv appData("APPDATA", "C:\\Users\\me\\AppData\\Roaming");
    EXPECT_EQ(ErrLogPath(), "C:\\Users\\me\\AppData\\Roaming\\Tallowmere\\" + AppName() + ".txt");
}

TEST(WindowsPaths, TheProgramsOwnFileIsFound) {
    const std::string program = tal_os::ExecutablePath();
    EXPECT_TRUE(program.ends_with("\\core_tests.exe")) << program;
    EXPECT_NE(GetFileAttributesW(WideOf(program).c_str()), INVALID_FILE_ATTRIBUTES) << program;
}

// Without APPDATA the log path begins with a backslash, which is the root of the current drive.
TEST(WindowsPaths, AFolderWithoutAppDataIsOnTheCurrentDrive) {
    ScopedEnv appData("APPDATA", "");
    EXPECT_EQ(AppDataFolder(), "");
    EXPECT_EQ(ErrLogPath(), "\\Tallowmere\\" + AppName() + ".txt");
}

// An empty TMP and a removed TMP both give no folder; once TMP is set, TempFolder returns its
// value as is.
TEST(WindowsPaths, TmpUnsetOrEmptyGivesNoFolder) {
    ScopedEnv tmp("TMP", "");
    EXPECT_EQ(TempFolder(), std::nullopt);
    SetEnvironmentVariableW(L"TMP", nullptr);
    EXPECT_EQ(tal_os::GetEnv("TMP"), std::nullopt);
    EXPECT_EQ(TempFolder(), std::nullopt);
    tal_os::SetEnv("TMP", "C:\\Temp");
    EXPECT_EQ(TempFolder(), "C:\\Temp");
}

TEST(WindowsPaths, TextsReachTheSystemAsUtf16) {
    const std::string name = "\xC3\xA9t\xC3\xA9 \xE6\x9C\xA8 \xF0\x9F\xAA\xB5"; // été 木 🪵
    ScopedEnv variable("TRAYLOFT_TEST_TEXT", name);
    wchar_t value[32] = {};
    // The 32-wide-character buffer holds the whole value, so the wide read returns all of it as
    // UTF-16.
    GetEnvironmentVariableW(L"TRAYLOFT_TEST_TEXT", value, 32);
    EXPECT_EQ(std::wstring(value), L"\u00e9t\u00e9 \u6728 \U0001FAB5");
    EXPECT_EQ(tal_os::GetEnv("TRAYLOFT_TEST_TEXT"), name);

    const std::string folder = FreshFolder("utf16");
    const std::string path = TouchedFile(folder + "\\" + name + ".dat");
    // The same text used as a file name is found by the wide call, survives ToPath and FromPath,
    // and is listed back unchanged.
    EXPECT_NE(
        GetFileAttributesW((WideOf(folder) + L"\\\u00e9t\u00e9 \u6728 \U0001FAB5.dat").c_str()),
        INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(tal_os::FromPath(tal_os::ToPath(path)), path);
    EXPECT_EQ(ListFolderFiles(folder, "*.dat", false), std::vector<std::string>{name});
}
