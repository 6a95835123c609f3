/*
 * Checks the byte layout of one project record and the file handling around it. EncodeRecord and
 * DecodeRecord map a COM_BINREC to and from RecordBytes: rows of floats first, then text fields,
 * each a length byte followed by its characters. The BinFile tests follow the order bind, then
 * open or create, then seek and read or write, then close. They check that reads and writes touch
 * only record zero and that each failure raises InOutError.
 */
#include "_common.h"
#include "isolated_env.h"
#include "tal_except.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Makes a project file through BinFile itself: bind sets the path, create makes the file, and one
// record is written before closing.
std::string NewProject(const std::string& folder, const COM_BINREC& record) {
    std::string path = ProjectFilePath(FreshFolder(folder), "p");
    BinFile file;
    file.bind(path);
    file.create();
    file.write(record);
    file.close();
    return path;
}

COM_BINREC Blank() {
    COM_BINREC record;
    BlankRecord(record);
    return record;
}

} // namespace

TEST(ProjectRecord, BlankRecordHasTheDocumentedBytes) {
    // Apart from these fields, every byte of a blank record is zero. The text field at 400 holds
    // one length byte and up to 20 characters, so the next field starts at 421.
    RecordBytes expected{};
    auto put = [&](size_t offset, std::vector<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), expected.begin() + offset);
    };
    put(400, {0x01, '?'});
    put(421, {0x03, '0', '.', '5'});
    put(432, {0x01, '4'});
    put(443, {0x01, '6'});
    put(486, {0x01, '?'});
    put(507, {0x03, '0', '.', '5'});
    EXPECT_EQ(EncodeRecord(Blank()), expected);
}

TEST(ProjectRecord, RowWidthsAreLittleEndianSingles) {
    COM_BINREC record;
    record.COM_BINVALS[2][0] = 12.0f;
    record.COM_BINVALS[2][1] = 8.5f;
    record.COM_BINVALS[2][2] = 3.25f;
    RecordBytes bytes = EncodeRecord(record);
    // Each row takes 40 bytes, so row 2 starts at 2 * 40 = 80. Its three set widths fill the first
    // 12 bytes, four per float with the least significant byte first, and the rest of the row
    // stays zero.
    std::vector<uint8_t> row2(bytes.begin() + 80, bytes.begin() + 120);
    std::vector<uint8_t> expected(40, 0);
    std::vector<uint8_t> singles = {0x00, 0x00, 0x40, 0x41, 0x00, 0x00,
                                    0x08, 0x41, 0x00, 0x00, 0x50, 0x40};
    std::copy(singles.begin(), singles.end(), expected.begin());
    EXPECT_EQ(row2, expected);
    EXPECT_EQ(DecodeRecord(bytes).COM_BINVALS[2][1], 8.5f);
}

TEST(ProjectRecord, TextsAreCutToTheFieldWithoutSplittingACharacter) {
    struct Case {
        std::string text;
        std::string stored;
    };
    // The material field holds 20 bytes. A longer text is cut to 20, and a character that would
    // straddle the cut is dropped whole.
    const std::string twenty = "12345678901234567890";
    const Case cases[] = {
        {twenty, twenty},
        {twenty + "X", twenty},
        // "é" is two bytes: the 20th and 21st bytes would split it.
        {"1234567890123456789\xC3\xA9", "1234567890123456789"},
        {"Fichte \xC3\xA9pic\xC3\xA9\x61", "Fichte \xC3\xA9pic\xC3\xA9\x61"},
    };
    for (const Case& c : cases) {
        COM_BINREC record;
        record.COM_BINMAT.assign(c.text);
        RecordBytes bytes = EncodeRecord(record);
        EXPECT_EQ(bytes[400], c.stored.size()) << c.text;
        EXPECT_EQ(DecodeRecord(bytes).COM_BINMAT.text(), c.stored) << c.text;
    }
}

TEST(ProjectRecord, BytesPastTheLengthAreIgnoredButKept) {
    RecordBytes bytes = EncodeRecord(Blank());
    // The length byte at 400 says one character, at 401, so the byte at 402 lies outside the text.
    // The decoded text ignores it, yet encoding again gives back every byte.
    bytes[402] = 'Z'; // after the one byte of "?"
    bytes[519] = 0x7F;
    COM_BINREC record = DecodeRecord(bytes);
    EXPECT_EQ(record.COM_BINMAT.text(), "?");
    EXPECT_EQ(EncodeRecord(record), bytes);
}

TEST(ProjectFile, NewProjectFileHoldsOneRecord) {
    std::string path = NewProject("new", Blank());
    std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), COM_RECSIZE);
    RecordBytes blank = EncodeRecord(Blank());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), blank.begin()));
}

TEST(ProjectFile, EditingKeepsLaterRecordsByteForByte) {
    std::string path = NewProject("second", Blank());
    std::vector<uint8_t> second(COM_RECSIZE);
    // A pattern that differs from byte to byte, so that any shift or overwrite of the second
    // record would show.
    for (size_t i = 0; i < second.size(); ++i)
        second[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> bytes = ReadAll(path);
    bytes.insert(bytes.end(), second.begin(), second.end());
    WriteAll(path, bytes);

    BinFile file;
    file.bind(path);
    file.open();
    COM_BINREC record;
    file.seek(0);
    file.read(record);
    record.COM_BINVALS[0][0] = 12.5f;
    file.seek(0);
    file.write(record);
    file.close();

    std::vector<uint8_t> after = ReadAll(path);
    ASSERT_EQ(after.size(), 2 * COM_RECSIZE);
    // Rewriting record zero leaves the file two records long, with the second record's bytes
    // untouched.
    EXPECT_TRUE(std::equal(second.begin(), second.end(), after.begin() + COM_RECSIZE));
    EXPECT_EQ(DecodeRecord(*reinterpret_cast<RecordBytes*>(after.data())).COM_BINVALS[0][0], 12.5f);
}

TEST(ProjectFile, ShortFileFailsTheReadAndKeepsTheRecord) {
    std::string path = ProjectFilePath(FreshFolder("short"), "p");
    WriteAll(path, std::vector<uint8_t>(100, 1));
    BinFile file;
    file.bind(path);
    file.open();
    COM_BINREC record = Blank();
    // The failed read of a 100-byte file leaves the record passed in as it was.
    EXPECT_THROW(file.read(record), InOutError);
    EXPECT_EQ(record.COM_BINMAT.text(), "?");
}

TEST(ProjectFile, MissingFileFailsToOpenWithThePathInTheMessage) {
    std::string path = ProjectFilePath(FreshFolder("missing"), "gone");
    BinFile file;
    file.bind(path);
    try {
        // Opening does not create, so the file stays absent, and the message names the path.
        file.open();
        FAIL() << "open succeeded";
    } catch (const InOutError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ProjectFile, AFullDiskFailsTheWrite) {
    // /dev/full accepts an open but fails every write for lack of space, which gives a write error
    // without filling a real disk.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full to fill";
    BinFile file;
    file.bind("/dev/full");
    file.open();
    EXPECT_THROW(file.write(Blank()), InOutError);
}

TEST(ProjectFile, OperationsOnAClosedFileFail) {
    // Only bound, never opened or created, so each operation must raise rather than act.
    BinFile file;
    file.bind(ProjectFilePath(FreshFolder("closed"), "p"));
    COM_BINREC record;
    EXPECT_THROW(file.read(record), InOutError);
    EXPECT_THROW(file.write(record), InOutError);
    EXPECT_THROW(file.seek(0), InOutError);
}
