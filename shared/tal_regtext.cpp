/*
 * Turns a RegFile into the text of a settings file and back again. RegFileText writes a header
 * comment, then one "[HKEY_CURRENT_USER\path]" line per key followed by its quoted value lines,
 * and last a "; end" line. ParseRegFile accepts only text whose last line holding something is
 * that end line, so a file cut short is taken as damaged. RegFile keeps keys in the order they
 * were added in keys_; keyIndex_ maps a lowered path to its place there, and valueIndex_ maps a
 * lowered path and name to a value's place within its key, so lookups ignore the case of ASCII
 * letters. Quoting escapes backslash, quote and control bytes, and parsing undoes just those
 * escapes.
 */
#include "tal_regtext.h"

#include <algorithm>
#include <cstdio>

namespace tal_regstore {

namespace {

// Every key line carries this root before its path, and ParseKeyLine refuses any line that lacks
// it.
constexpr std::string_view kRootPrefix = "HKEY_CURRENT_USER\\";
constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kEndLine = "; end";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeader =
    "; Settings of the current user, kept as registry keys and their values.\n"
    "; In quotes, \\\\ is a backslash, \\\" a quote and \\xHH any other control byte.\n";

// Bytes from 0x00 to 0x1F and DEL. Bytes above 0x7F are not control bytes, so multi-byte text is
// written as it stands.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Only A to Z are changed; every other byte, including bytes above 0x7F, stays as it is.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A value's name in the index: its key's path cannot hold a line end, so the first one
// ends the path.
std::string ValueIndexName(std::string_view path, std::string_view name) {
    return Lowered(path) + '\n' + Lowered(name);
}

// Accepts both cases; -1 for any byte that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (IsControl(static_cast<unsigned char>(c))) {
            // Five bytes hold a backslash, "x", two hex digits and the terminating zero; a tab
            // (0x09) becomes \x09.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string DwordText(uint32_t value) {
    char text[9];
    // Eight lowercase hex digits padded with zeros, so 10 is written as "0000000a"; the ninth byte
    // holds the terminating zero.
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return text;
}

// Reads a quoted text at the start of `rest` and moves `rest` past it.
std::optional<std::string> TakeQuoted(std::string_view& rest) {
    if (rest.empty() || rest[0] != '"')
        return std::nullopt;
    std::string text;
    size_t i = 1;
    while (i < rest.size()) {
        char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            return text;
        }
        // A raw control byte inside the quotes is refused, because Quoted always escapes them.
        if (IsControl(static_cast<unsigned char>(c)))
            return std::nullopt;
        if (c != '\\') {
            text += c;
            i += 1;
        } else if (i + 1 < rest.size() && (rest[i + 1] == '\\' || rest[i + 1] == '"')) {
            text += rest[i + 1];
            i += 2;
        } else if (i + 3 < rest.size() && rest[i + 1] == 'x' && HexDigit(rest[i + 2]) >= 0 &&
                   HexDigit(rest[i + 3]) >= 0) {
            text += static_cast<char>(HexDigit(rest[i + 2]) * 16 + HexDigit(rest[i + 3]));
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    // Reached when no closing quote follows.
    return std::nullopt;
}

std::optional<uint32_t> ParseDword(std::string_view text) {
    // Exactly eight digits, as DwordText writes them; a shorter or longer number is refused, so
    // the value cannot overflow.
    if (text.size() != 8)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

// `"name"=dword:0000000a` or `"name"="text"`.
std::optional<std::pair<std::string, StoredValue>> ParseValueLine(std::string_view line) {
    std::optional<std::string> name = TakeQuoted(line);
    if (!name || line.empty() || line[0] != '=')
        return std::nullopt;
    line.remove_prefix(1);
    // After "=" comes either a dword or a quoted text. Trailing text after a dword makes its
    // length differ from eight and is refused that way.
    if (line.starts_with(kDwordPrefix)) {
        std::optional<uint32_t> number = ParseDword(line.substr(kDwordPrefix.size()));
        if (!number)
            return std::nullopt;
        return std::pair<std::string, StoredValue>(*name, *number);
    }
    std::optional<std::string> text = TakeQuoted(line);
    if (!text || !line.empty())
        return std::nullopt;
    return std::pair<std::string, StoredValue>(*name, *text);
}

// `[HKEY_CURRENT_USER\path]`.
std::optional<std::string> ParseKeyLine(std::string_view line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    std::string_view full = line.substr(1, line.size() - 2);
    if (!full.starts_with(kRootPrefix))
        return std::nullopt;
    std::string_view path = full.substr(kRootPrefix.size());
    // IsKeyPath refuses an empty path, a leading, trailing or doubled backslash, and control
    // bytes.
    if (!IsKeyPath(path))
        return std::nullopt;
    return std::string(path);
}

// A line without the spaces, tabs and carriage return around it.
std::string_view TrimLine(std::string_view line) {
    constexpr std::string_view kAround = " \t\r";
    size_t first = line.find_first_not_of(kAround);
    if (first == std::string_view::npos)
        return {};
    // For example, "  [Software]\r" becomes "[Software]".
    return line.substr(first, line.find_last_not_of(kAround) - first + 1);
}

// The lines that hold something, each trimmed; a byte-order mark at the start and the
// line ends of any editor (LF or CR LF) are taken in stride.
std::vector<std::string_view> Lines(std::string_view text) {
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = TrimLine(text.substr(0, end));
        if (!line.empty())
            lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

} // namespace

bool IsKeyPath(std::string_view path) {
    if (path.empty() || path.front() == '\\' || path.back() == '\\' ||
        path.find("\\\\") != std::string_view::npos)
        return false;
    return std::none_of(path.begin(), path.end(),
                        [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}

std::string Lowered(std::string_view name) {
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
    return lowered;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// A key counts as present when a stored key lies below it: a backslash must follow the prefix, so
// "Software\A" is not found through "Software\AB".
bool RegFile::HasKey(const std::string& path) const {
    // The key itself is found at once; only a key below it takes a look at every key.
    if (keyIndex_.contains(Lowered(path)))
        return true;
    return std::any_of(keys_.begin(), keys_.end(), [&](const StoredKey& key) {
        return SameName(key.path, path) ||
               (key.path.size() > path.size() && key.path[path.size()] == '\\' &&
                SameName(std::string_view(key.path).substr(0, path.size()), path));
    });
}

size_t RegFile::KeyIndex(const std::string& path) const {
    auto found = keyIndex_.find(Lowered(path));
    return found == keyIndex_.end() ? keys_.size() : found->second;
}

StoredKey& RegFile::KeyToWrite(const std::string& path) {
    // A path new to the index takes the next place in keys_, so the index and the vector stay in
    // step. Paths differing only in case share one StoredKey, which keeps the first spelling.
    auto [place, added] = keyIndex_.try_emplace(Lowered(path), keys_.size());
    if (added)
        keys_.push_back(StoredKey{path, {}});
    return keys_[place->second];
}

void RegFile::AddKey(const std::string& path) {
    KeyToWrite(path);
}

const StoredValue* RegFile::Find(const std::string& path, const std::string& name) const {
    size_t key = KeyIndex(path);
    if (key == keys_.size())
        return nullptr;
    auto found = valueIndex_.find(ValueIndexName(path, name));
    return found == valueIndex_.end() ? nullptr : &keys_[key].values[found->second].second;
}

void RegFile::Set(const std::string& path, const std::string& name, StoredValue value) {
    std::vector<std::pair<std::string, StoredValue>>& values = KeyToWrite(path).values;
    // A new name is appended; a known one is replaced in place, keeping its first spelling and its
    // place in the order.
    auto [place, added] = valueIndex_.try_emplace(ValueIndexName(path, name), values.size());
    if (added)
        values.emplace_back(name, std::move(value));
    else
        values[place->second].second = std::move(value);
}

std::string RegFileText(const RegFile& file) {
    std::string text(kHeader);
    for (const StoredKey& key : file.Keys()) {
        text += "\n[" + std::string(kRootPrefix) + key.path + "]\n";
        for (const auto& [name, value] : key.values) {
            text += Quoted(name) + "=";
            if (const uint32_t* number = std::get_if<uint32_t>(&value))
                text += std::string(kDwordPrefix) + DwordText(*number);
            else
                text += Quoted(std::get<std::string>(value));
            text += '\n';
        }
    }
    // The end line lets ParseRegFile tell a complete file from one cut short.
    return text + "\n" + std::string(kEndLine) + "\n";
}

std::optional<RegFile> ParseRegFile(std::string_view text) {
    std::vector<std::string_view> lines = Lines(text);
    // Blank lines were dropped by Lines, so blank lines after "; end" do no harm; an empty text
    // counts as damaged.
    if (lines.empty() || lines.back() != kEndLine)
        return std::nullopt;
    lines.pop_back();

    RegFile file;
    std::optional<std::string> currentKey;
    for (std::string_view line : lines) {
        // Lines holds no empty line, so front() always has a byte; comment lines are skipped
        // wherever they stand.
        if (line.front() == ';')
            continue;
        if (line.front() == '[') {
            currentKey = ParseKeyLine(line);
            if (!currentKey)
                return std::nullopt;
            // Added at once, so a key without values survives a round trip; a repeated key line
            // joins the key already read.
            file.AddKey(*currentKey);
            continue;
        }
        auto value = ParseValueLine(line);
        // A value line that comes before any key line makes the file damaged.
        if (!value || !currentKey)
            return std::nullopt;
        file.Set(*currentKey, value->first, std::move(value->second));
    }
    return file;
}

} // namespace tal_regstore
