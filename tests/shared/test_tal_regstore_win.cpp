/*
 * Tests that GetRegS, GetRegB and SetRegS keep the current user's settings in the registry,
 * checking what the registry really holds through the plain Windows API rather than through the
 * functions under test. RawStored reads a value's type and exact bytes, RawStore plants a value of
 * any type, and the BytesOf overloads build the byte images the checks compare against. Each test
 * plants a value of the wrong type or shape, calls a getter with a default, and checks both the
 * returned value and that the getter rewrote the stored value in its proper type with that
 * default.
 */
#include "settings_fixture.h"
#include "tal_reg.h"

#include <windows.h>

// The settings on the registry itself, read and written here with the plain Windows API.

namespace {

// Type and bytes of one registry value; a default-built one, with REG_NONE and no data, stands for
// a missing value.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// The key path in UTF-16; the names of the tests are ASCII.
std::wstring WideKeyPath(const std::string& section) {
    // Every setting lives under HKEY_CURRENT_USER at Software\Tallowmere, then the application's
    // name, then the section, so a test's section "Data" maps to one subkey of that path.
    const std::string path = "Software\\Tallowmere\\" + AppName() + "\\" + section;
    return std::wstring(path.begin(), path.end());
}

// The value as the registry holds it; REG_NONE when it is missing.
RawValue RawStored(const std::string& section, const wchar_t* name) {
    RawValue value;
    DWORD size = 0;
    std::wstring key = WideKeyPath(section);
    // The first call passes no buffer and only learns the type and the byte size; RRF_RT_ANY
    // accepts every type and RRF_NOEXPAND keeps a REG_EXPAND_SZ as stored instead of expanding it.
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                     nullptr, &size) != ERROR_SUCCESS)
        return {};
    value.data.resize(size);
    RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                 value.data.data(), &size);
    // The second call sets size to the bytes it really wrote, so the vector is trimmed to that
    // count.
    value.data.resize(size);
    return value;
}

void RawStore(const std::string& section, const wchar_t* name, DWORD type,
              const std::vector<BYTE>& data) {
    LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, WideKeyPath(section).c_str(), name, type,
                                     data.data(), static_cast<DWORD>(data.size()));
    // A fatal assertion inside this void helper ends only the helper, so the calling test carries
    // on and fails later checks too.
    ASSERT_EQ(status, ERROR_SUCCESS);
}

// UTF-16 bytes of the text, by default with its terminating zero as a REG_SZ normally carries it:
// L"1" gives 4 bytes, or 2 without the zero.
std::vector<BYTE> BytesOf(const std::wstring& text, bool withZero = true) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {bytes, bytes + (text.size() + (withZero ? 1 : 0)) * sizeof(wchar_t)};
}

// The DWORD's 4 bytes in memory order, so 1 gives {1, 0, 0, 0}.
std::vector<BYTE> BytesOf(DWORD number) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&number);
    return {bytes, bytes + sizeof number};
}

void ExpectRawDword(const RawValue& value, DWORD expected) {
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value.data, BytesOf(expected));
}

// The expected bytes include the terminating zero, so a string stored without one fails this
// check.
void ExpectRawString(const RawValue& value, const std::wstring& expected) {
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.data, BytesOf(expected));
}

} // namespace

// Nothing is stored yet, so each getter returns its default and writes it: the empty path becomes
// a REG_SZ holding only a zero, the boolean a DWORD 1.
TEST_F(SettingsTest, TheFirstRunStoresADwordAndAString) {
    EXPECT_EQ(GetRegS("Data", "Path", ""), "");
    EXPECT_TRUE(GetRegB("Application", "Hints", true));
    ExpectRawString(RawStored("Data", L"Path"), L"");
    ExpectRawDword(RawStored("Application", L"Hints"), 1);
}

// A REG_SZ "1" is not taken as a boolean: both reads return their default, false and then true,
// and each default replaces the string as a DWORD.
TEST_F(SettingsTest, ABooleanStoredAsTheString1BecomesADword) {
    RawStore("Application", L"Hints", REG_SZ, BytesOf(L"1"));
    EXPECT_FALSE(GetRegB("Application", "Hints", false));
    ExpectRawDword(RawStored("Application", L"Hints"), 0);
    RawStore("Application", L"Hints", REG_SZ, BytesOf(L"1"));
    EXPECT_TRUE(GetRegB("Application", "Hints", true));
    ExpectRawDword(RawStored("Application", L"Hints"), 1);
}

TEST_F(SettingsTest, APathStoredAsADwordBecomesTheDefaultString) {
    RawStore("Data", L"Path", REG_DWORD, BytesOf(5));
    EXPECT_EQ(GetRegS("Data", "Path", ""), "");
    ExpectRawString(RawStored("Data", L"Path"), L"");
}

// For each planted type the boolean reads back its default true and is rewritten as DWORD 1; a
// 2-byte REG_DWORD counts as another type.
TEST_F(SettingsTest, ValuesOfOtherTypesAreReplacedByTheDefault) {
    const std::pair<DWORD, std::vector<BYTE>> others[] = {
        {REG_BINARY, {1, 0, 0, 0}},
        {REG_EXPAND_SZ, BytesOf(L"%APPDATA%")},
        {REG_MULTI_SZ, BytesOf(std::wstring(L"C:\\bins\0", 8))},
        {REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}},
        {REG_DWORD, {1, 0}}, // a DWORD of the wrong size
    };
    for (const auto& [type, data] : others) {
        RawStore("Application", L"Hints", type, data);
        EXPECT_TRUE(GetRegB("Application", "Hints", true)) << type;
        ExpectRawDword(RawStored("Application", L"Hints"), 1);
        // The REG_DWORD entry is tried only on the boolean.
        if (type == REG_DWORD)
            continue;
        RawStore("Data", L"Path", type, data);
        EXPECT_EQ(GetRegS("Data", "Path", "C:\\bins"), "C:\\bins") << type;
        ExpectRawString(RawStored("Data", L"Path"), L"C:\\bins");
    }
}

// An empty REG_SZ yields the default, which is written back, while a REG_SZ whose text lacks the
// terminating zero is still read as that text.
TEST_F(SettingsTest, AStringWithoutDataOrTerminatingZeroIsRead) {
    RawStore("Data", L"Path", REG_SZ, {});
    EXPECT_EQ(GetRegS("Data", "Path", "C:\\bins"), "C:\\bins");
    ExpectRawString(RawStored("Data", L"Path"), L"C:\\bins");

    RawStore("Data", L"Path", REG_SZ, BytesOf(L"C:\\shop", false));
    EXPECT_EQ(GetRegS("Data", "Path", ""), "C:\\shop");
}

// SetRegS takes UTF-8 and stores UTF-16, where the last character, outside the basic plane,
// becomes a surrogate pair; reading it back must give the same UTF-8 bytes.
TEST_F(SettingsTest, TextsAreStoredAsUtf16) {
    const std::string path =
        "C:\\\xC3\xA9t\xC3\xA9\\\xE6\x9C\xA8\\\xF0\x9F\xAA\xB5"; // été, 木, 🪵
    SetRegS("Data", "Path", path);
    ExpectRawString(RawStored("Data", L"Path"), L"C:\\\u00e9t\u00e9\\\u6728\\\U0001FAB5");
    EXPECT_EQ(GetRegS("Data", "Path", ""), path);
}
