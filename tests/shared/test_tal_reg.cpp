/*
 * Tests reading and writing settings with GetRegS, GetRegB, SetRegS and SetRegB, using the
 * fixture's Stored, StoreDword and StoreString to see and plant raw values. A boolean is kept as a
 * number and a text as a string. A value of the wrong type, or a missing or empty text, gives the
 * default and is replaced by it, but a key that does not exist is not created for a text default.
 */
#include "settings_fixture.h"
#include "tal_reg.h"

using tal_regstore::OpenKey;
using tal_regstore::RegValue;
using tal_regstore::ValueType;

namespace {

// Checks type and number both, so a string holding the same digits does not pass.
void ExpectDword(const RegValue& value, uint32_t expected) {
    EXPECT_EQ(value.type, ValueType::Dword);
    EXPECT_EQ(value.dword, expected);
}

void ExpectString(const RegValue& value, const std::string& expected) {
    EXPECT_EQ(value.type, ValueType::String);
    EXPECT_EQ(value.text, expected);
}

} // namespace

TEST_F(SettingsTest, FirstRunCreatesBothSettings) {
    EXPECT_EQ(GetRegS("Data", "Path", ""), "");
    ExpectString(Stored("Data", "Path"), "");

    EXPECT_TRUE(GetRegB("Application", "Hints", true));
    ExpectDword(Stored("Application", "Hints"), 1);
}

TEST_F(SettingsTest, AStoredNumberDecidesTheBoolean) {
    const std::pair<uint32_t, bool> cases[] = {
        {0, false}, {1, true}, {7, true}, {0xFFFFFFFF, true}};
    for (const auto& [number, expected] : cases) {
        StoreDword("Application", "Hints", number);
        // The default is the opposite of the answer, so only the stored number can give it, and
        // the number is left as stored.
        EXPECT_EQ(GetRegB("Application", "Hints", !expected), expected) << number;
        ExpectDword(Stored("Application", "Hints"), number);
    }
}

TEST_F(SettingsTest, ABooleanStoredAsTextIsReplacedByTheDefault) {
    for (bool defaultValue : {true, false}) {
        StoreString("Application", "Hints", "1");
        EXPECT_EQ(GetRegB("Application", "Hints", defaultValue), defaultValue);
        // The text "1" is not read as a number; the default is returned and written back as 1 or
        // 0.
        ExpectDword(Stored("Application", "Hints"), defaultValue ? 1 : 0);
    }
}

TEST_F(SettingsTest, ATextStoredAsNumberIsReplacedByTheDefault) {
    for (const std::string defaultValue : {"", "/bins"}) {
        StoreDword("Data", "Path", 5);
        EXPECT_EQ(GetRegS("Data", "Path", defaultValue), defaultValue);
        ExpectString(Stored("Data", "Path"), defaultValue);
    }
}

TEST_F(SettingsTest, AStoredTextIsReturnedAsItStands) {
    StoreString("Data", "Path", "/home/shop/bins");
    EXPECT_EQ(GetRegS("Data", "Path", "/elsewhere"), "/home/shop/bins");
    ExpectString(Stored("Data", "Path"), "/home/shop/bins");
}

TEST_F(SettingsTest, AnEmptyOrMissingTextGivesTheDefaultAndStoresIt) {
    StoreString("Data", "Path", "");
    EXPECT_EQ(GetRegS("Data", "Path", ""), "");
    ExpectString(Stored("Data", "Path"), "");

    EXPECT_EQ(GetRegS("Data", "Path", "/bins"), "/bins");
    ExpectString(Stored("Data", "Path"), "/bins");

    // The key exists, the value does not.
    EXPECT_EQ(GetRegS("Data", "Other", "/more"), "/more");
    ExpectString(Stored("Data", "Other"), "/more");
}

TEST_F(SettingsTest, AMissingKeyWithATextDefaultIsLeftUnwritten) {
    EXPECT_EQ(GetRegS("Data", "Path", "/bins"), "/bins");
    EXPECT_EQ(OpenKey(KeyPath("Data"), false), nullptr);
}

TEST_F(SettingsTest, WrittenValuesAreReadBack) {
    // Backslash, quotes, CR LF, brackets, two-byte UTF-8 letters, = and ; must all come back
    // unchanged.
    const std::string path = "C:\\Shop \"Bins\"\r\n[\xC3\xA9t\xC3\xA9]=1;";
    SetRegS("Data", "Path", path);
    SetRegB("Application", "Hints", false);
    EXPECT_EQ(GetRegS("Data", "Path", ""), path);
    EXPECT_FALSE(GetRegB("Application", "Hints", true));

    SetRegB("Application", "Hints", true);
    ExpectDword(Stored("Application", "Hints"), 1);
    // A Path in another section does not touch the one under Data.
    SetRegS("Application", "Path", "other section");
    EXPECT_EQ(GetRegS("Data", "Path", ""), path);
}

TEST_F(SettingsTest, NamesIgnoreTheCaseOfLetters) {
    SetRegB("Application", "Hints", false);
    EXPECT_FALSE(GetRegB("APPLICATION", "hints", true));
}

TEST_F(SettingsTest, AnotherApplicationNameHasSettingsOfItsOwn) {
    SetRegS("Data", "Path", "/bins");
    SetRegB("Application", "Hints", false);
    const std::string name = AppName();

    // Nothing is stored under the new name, so defaults return; the first name's values are there
    // again after switching back.
    SetAppName(name + "Renamed");
    EXPECT_EQ(GetRegS("Data", "Path", ""), "");
    EXPECT_TRUE(GetRegB("Application", "Hints", true));

    SetAppName(name);
    EXPECT_EQ(GetRegS("Data", "Path", ""), "/bins");
    EXPECT_FALSE(GetRegB("Application", "Hints", true));
}
