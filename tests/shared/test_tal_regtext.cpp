/*
 * Tests the text form of settings files: RegFileText writes a RegFile of keys and their DWORD or
 * string values, and ParseRegFile reads it back, giving an empty optional for text it refuses. The
 * round-trip test compares whole key maps, so escaping must keep every byte of names and texts.
 * Other tests pin the exact written text, the hand edits and editor leftovers the parser
 * tolerates, the damage it must refuse, and the rules of key paths and of keys implied by their
 * descendants. Every accepted text ends with a "; end" line, which is how a cut-off file is told
 * apart from a whole one.
 */
#include "tal_regtext.h"

#include <gtest/gtest.h>

using namespace tal_regstore;

namespace {

const std::string kKey = "Software\\Tallowmere\\Trayloft\\Data";

// All 256 byte values, zero and bytes above 127 among them, so escaping is tried on each one.
std::string EveryByte() {
    std::string text;
    for (int byte = 0; byte < 256; ++byte)
        text += static_cast<char>(byte);
    return text;
}

// Wraps value lines under one key header and appends the closing "; end" line the parser requires.
std::string InKey(const std::string& lines) {
    return "[HKEY_CURRENT_USER\\" + kKey + "]\n" + lines + "; end\n";
}

} // namespace

// Names and texts of every byte, an empty name and an empty text, and a subkey holding "]=[" and a
// non-ASCII character must all survive writing and parsing unchanged.
TEST(SettingsFileText, KeepsEveryByteOfNamesAndTexts) {
    RegFile file;
    file.AddKey("Software\\Tallowmere\\Trayloft");
    file.Set(kKey, "Path", EveryByte());
    file.Set(kKey, EveryByte(), uint32_t{0xFFFFFFFF});
    file.Set(kKey, "", std::string());
    file.Set(kKey + "\\]=[\xC3\xA9", "Zero", uint32_t{0});

    std::optional<RegFile> read = ParseRegFile(RegFileText(file));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Keys(), file.Keys());
}

// DWORDs are written as eight hex digits; in quotes a newline becomes \x0a and quote and backslash
// are escaped, while the UTF-8 bytes of a non-ASCII character stay raw. Each key, the empty one
// too, gets a header and a blank line.
TEST(SettingsFileText, IsReadableText) {
    RegFile file;
    file.Set("Software\\Tallowmere\\Trayloft\\Application", "Hints", uint32_t{1});
    file.Set(kKey, "Path", std::string("/home/a \"b\"\\c\n\xC3\xA9"));
    file.AddKey("Software\\Tallowmere\\Trayloft\\Empty");
    EXPECT_EQ(RegFileText(file),
              "; Settings of the current user, kept as registry keys and their values.\n"
              "; In quotes, \\\\ is a backslash, \\\" a quote and \\xHH any other control byte.\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tallowmere\\Trayloft\\Application]\n"
              "\"Hints\"=dword:00000001\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tallowmere\\Trayloft\\Data]\n"
              "\"Path\"=\"/home/a \\\"b\\\"\\\\c\\x0a\xC3\xA9\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Tallowmere\\Trayloft\\Empty]\n"
              "\n"
              "; end\n");
}

// Comment lines, mixed-case hex digits and a final "; end" with no newline are accepted; a key's
// second header adds to the same key, and since value names match without regard to case, "path"
// replaces "Path" and Find with "PATH" reaches it.
TEST(SettingsFileText, AcceptsHandEdits) {
    std::optional<RegFile> read = ParseRegFile("; my settings\n"
                                               "\n"
                                               "[HKEY_CURRENT_USER\\" +
                                               kKey +
                                               "]\n"
                                               "; the data folder\n"
                                               "\"Count\"=dword:0000FFfF\n"
                                               "\"Path\"=\"old\"\n"
                                               "[HKEY_CURRENT_USER\\" +
                                               kKey +
                                               "]\n"
                                               "\"path\"=\"new\"\n"
                                               "; end");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Keys().size(), 1u);
    const StoredValue* count = read->Find(kKey, "Count");
    const StoredValue* path = read->Find(kKey, "PATH");
    ASSERT_TRUE(count && path);
    EXPECT_EQ(*count, StoredValue(uint32_t{0xFFFF}));
    EXPECT_EQ(*path, StoredValue(std::string("new")));
}

// Extra blank lines at the end, CRLF line ends, a UTF-8 byte order mark and spaces or tabs around
// lines must all parse to the same keys as the plain text.
TEST(SettingsFileText, AcceptsWhatEditorsLeave) {
    const std::string good = InKey("\"Hints\"=dword:00000001\n\"Path\"=\"C:\\\\Bins\"\n");
    std::string crlf;
    for (char c : good)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string edited[] = {
        good + "\n",
        good + "\n\n  \n",
        crlf,
        "\xEF\xBB\xBF" + good,
        "\xEF\xBB\xBF" + crlf + "\r\n",
        "  " + InKey("  \"Hints\"=dword:00000001 \t\n\t\"Path\"=\"C:\\\\Bins\"  \n"),
    };
    for (const std::string& text : edited) {
        std::optional<RegFile> read = ParseRegFile(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->Keys(), ParseRegFile(good)->Keys()) << text;
    }
}

// Refused: empty or cut text, bytes after "; end", binary junk, a value before any key, a key
// outside HKEY_CURRENT_USER, empty or trailing path parts, an unclosed bracket, a tab in a key, a
// DWORD of other than eight hex digits, other value types, an unquoted name, an unknown or short
// escape, an unclosed quote and a raw tab inside quotes.
TEST(SettingsFileText, DamagedTextIsRefused) {
    const std::string good = InKey("\"Hints\"=dword:00000001\n");
    ASSERT_TRUE(ParseRegFile(good));

    const std::string damaged[] = {
        "",
        good.substr(0, good.size() - 2),
        good + "x",
        std::string("\0\xFF\x01garbage\n; end\n", 15),
        "\"Hints\"=dword:00000001\n; end\n",
        "[Software\\Tallowmere]\n; end\n",
        "[HKEY_CURRENT_USER\\Software\\\\Tallowmere]\n; end\n",
        "[HKEY_CURRENT_USER\\Software\\Tallowmere\\]\n; end\n",
        "[HKEY_CURRENT_USER\\Software\\Tallowmere\n; end\n",
        "[HKEY_CURRENT_USER\\Soft\tware]\n; end\n",
        InKey("\"Hints\"=dword:0000001\n"),
        InKey("\"Hints\"=dword:000000001\n"),
        InKey("\"Hints\"=dword:0000000g\n"),
        InKey("\"Hints\"=hex:01\n"),
        InKey("\"Hints\"=1\n"),
        InKey("\"Hints\"\n"),
        InKey("Hints=dword:00000001\n"),
        InKey("\"Path\"=\"a\\qb\"\n"),
        InKey("\"Path\"=\"a\\x4\"\n"),
        InKey("\"Path\"=\"a\n"),
        InKey("\"Path\"=\"a\tb\"\n"),
    };
    for (const std::string& text : damaged)
        EXPECT_FALSE(ParseRegFile(text)) << text;
}

// Storing one key makes each of its ancestors exist, matched without regard to case, but not a
// path that merely shares a prefix short of a backslash, nor a child; an ancestor exists without
// holding values.
TEST(SettingsFileText, KeysAboveAStoredKeyExist) {
    RegFile file;
    file.AddKey(kKey);
    for (const char* path : {"Software", "software\\TALLOWMERE", "Software\\Tallowmere\\Trayloft",
                             "Software\\Tallowmere\\Trayloft\\Data"})
        EXPECT_TRUE(file.HasKey(path)) << path;
    for (const char* path : {"Software\\Tallow", "Software\\Tallowmere\\Trayloft\\Data\\Sub",
                             "Software\\Tallowmere\\Trayloft\\Dat"})
        EXPECT_FALSE(file.HasKey(path)) << path;
    EXPECT_EQ(file.Find("Software\\Tallowmere", "Path"), nullptr);
}

// A key path is one or more non-empty parts joined by single backslashes and free of control
// bytes; spaces, brackets and non-ASCII bytes are allowed.
TEST(SettingsFileText, KeyPaths) {
    for (const char* path : {"Software", "Software\\Tallowmere\\Trayloft", "a b\\[x]\\\xC3\xA9"})
        EXPECT_TRUE(IsKeyPath(path)) << path;
    for (const char* path : {"", "\\Software", "Software\\", "Software\\\\Tallowmere", "a\nb"})
        EXPECT_FALSE(IsKeyPath(path)) << path;
}
