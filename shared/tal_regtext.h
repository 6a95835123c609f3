#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// The settings file of one application where there is no registry: its keys and values
// in memory, and the readable text they are kept in.
//
//   ; comment lines and blank lines are ignored
//   [HKEY_CURRENT_USER\Software\Tallowmere\Trayloft\Application]
//   "Hints"=dword:00000001
//   "Path"="C:\\Bins \"shop\"\x0a"
//   ; end
//
// Names and texts are quoted: a backslash is written \\, a quote \", and every other
// control byte \xHH; all remaining bytes stand for themselves. The last line is
// "; end", so a file cut short is known as damaged. Reading takes a byte-order mark,
// CR LF line ends, blank lines and spaces around a line as an editor may leave them.
namespace tal_regstore {

using StoredValue = std::variant<uint32_t, std::string>;

struct StoredKey {
    std::string path;
    std::vector<std::pair<std::string, StoredValue>> values; // in the order first written

    bool operator==(const StoredKey&) const = default;
};

// True when `path` is a key path: names separated by "\", none of them empty and none
// holding a control character.
bool IsKeyPath(std::string_view path);

// True when two key paths or value names are equal but for the case of ASCII letters.
bool SameName(std::string_view a, std::string_view b);

// A key path or value name with its ASCII letters in lower case: equal for names that
// SameName finds equal.
std::string Lowered(std::string_view name);

class RegFile {
public:
    // True when the key, or a key below it, is in the file.
    bool HasKey(const std::string& path) const;

    // Adds the key when it is not in the file yet.
    void AddKey(const std::string& path);

    // The value `name` of the key, or nullptr when there is none.
    const StoredValue* Find(const std::string& path, const std::string& name) const;

    // Stores the value, adding the key when needed.
    void Set(const std::string& path, const std::string& name, StoredValue value);

    const std::vector<StoredKey>& Keys() const { return keys_; }

private:
    size_t KeyIndex(const std::string& path) const; // keys_.size() when missing
    StoredKey& KeyToWrite(const std::string& path);

    std::vector<StoredKey> keys_;
    // Where each key, and each value of a key, stands in keys_, by its name in lower
    // case, so that a file of many values is read in time linear in its size.
    std::unordered_map<std::string, size_t> keyIndex_;
    std::unordered_map<std::string, size_t> valueIndex_; // key path, '\n', value name
};

// The file's text.
std::string RegFileText(const RegFile& file);

// The keys and values of a file's text, or nothing when the text is damaged.
std::optional<RegFile> ParseRegFile(std::string_view text);

} // namespace tal_regstore
