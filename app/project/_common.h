#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// The project record, its file, and the globals that every window shares. The project
// that the windows work on is a CurrentProject (u_current_project.h).

// A text field of the record: a length byte, then `Capacity` bytes of which the first
// `length` hold UTF-8 text. The bytes after the text are kept as they are, so a
// record read from a file is written back unchanged.
template <size_t Capacity> struct TextField {
    static constexpr size_t capacity = Capacity;
    uint8_t length = 0;
    std::array<char, Capacity> bytes{};

    std::string text() const { return std::string(bytes.data(), length); }
    void assign(std::string_view value);
};

// Where a text has to be cut to fit `capacity` bytes without splitting a UTF-8
// character.
size_t Utf8CutLength(std::string_view text, size_t capacity);

template <size_t Capacity> void TextField<Capacity>::assign(std::string_view value) {
    length = static_cast<uint8_t>(Utf8CutLength(value, Capacity));
    std::copy_n(value.data(), length, bytes.data());
}

inline constexpr int COM_ROWS = 10;
inline constexpr int COM_PLACES = 10;
inline constexpr size_t COM_RECSIZE = 520;

using BinRows = std::array<std::array<float, COM_PLACES>, COM_ROWS>;

struct COM_BINREC {
    BinRows COM_BINVALS{}; // [row][place], inches; 0 or less is no bin
    TextField<20> COM_BINMAT;
    TextField<10> COM_BINTHK;
    TextField<10> COM_BINHIGH;
    TextField<10> COM_BINDEEP;
    TextField<20> COM_DIVMAT;
    TextField<10> COM_DIVTHK;
    TextField<20> COM_BATMAT;
    TextField<10> COM_BATTHK;
    std::array<uint8_t, 2> padding{};
};

using RecordBytes = std::array<uint8_t, COM_RECSIZE>;

// The 520-byte little-endian layout of the project file.
RecordBytes EncodeRecord(const COM_BINREC& record);
COM_BINREC DecodeRecord(const RecordBytes& bytes);

// Fills the fields of a new project's record; the unused bytes stay as they are.
void BlankRecord(COM_BINREC& record);

// A file of 520-byte records. Every failure raises InOutError with the operating
// system's description and the path.
class BinFile {
public:
    BinFile() = default;
    BinFile(const BinFile&) = delete;
    BinFile& operator=(const BinFile&) = delete;
    ~BinFile();

    void bind(const std::string& path); // no file access
    bool create(); // a new file, for writing; false when one of that name is there
    void open();   // existing file, for reading and writing
    void seek(long record);
    void read(COM_BINREC& record);
    void write(const COM_BINREC& record);
    void close();            // flushes to the disk and releases the file, even when that
                             // fails; the handle stays bound
    void abandon() noexcept; // closes after a failure, reporting nothing

    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    [[noreturn]] void fail(const std::string& what, int error) const;
    void requireOpen(const char* what) const;

    std::string path_;
    std::FILE* file_ = nullptr;
};

// ---- Shared globals ----------------------------------------------------------
inline std::string COM_APPVERSION;
inline constexpr int16_t COM_VERBAR = 80;

// ---- Shared texts ------------------------------------------------------------
inline constexpr std::string_view COM_FILECHARS =
    "1234567890_-abcedfghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
extern const std::string COM_APP_DESC;
extern const std::string COM_COPYRIGHT;
extern const std::string COM_HINT_EULA;
extern const std::string COM_HINT_COPYRIGHT;

// The project file of `name` in the data folder `folder`.
std::string ProjectFilePath(const std::string& folder, const std::string& name);
