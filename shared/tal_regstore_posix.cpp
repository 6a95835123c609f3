#include "tal_regstore.h"

#include "tal_except.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_os.h"
#include "tal_regtext.h"

// Without a registry, the keys "Software\Maker\Application\..." of an application are
// kept in the text file ConfigFolder()/Maker/Application.reg. Every call reads the
// file afresh and every write replaces it as a whole; a missing, unreadable or damaged
// file holds no values.
namespace tal_regstore {

namespace {

bool IsFileName(std::string_view name) {
    return name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The file that keeps the key, or nothing for a path outside "Software\Maker\Application".
std::optional<std::string> SettingsFileOf(const std::string& path) {
    if (!IsKeyPath(path))
        return std::nullopt;
    std::string_view rest = path;
    std::string_view names[3];
    for (std::string_view& name : names) {
        size_t end = rest.find('\\');
        name = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const auto& [software, maker, application] = names;
    if (application.empty()) // fewer than three names
        return std::nullopt;
    if (!SameName(software, "Software") || !IsFileName(maker) || !IsFileName(application))
        return std::nullopt;
    return ConfigFolder() + "/" + std::string(maker) + "/" + std::string(application) + ".reg";
}

// The keys and values of the file; none when it is missing, unreadable or damaged.
RegFile Load(const std::string& file) {
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(file);
    } catch (const InOutError&) {
        // An unreadable file holds no values, like a missing one.
    }
    std::optional<RegFile> content = text ? ParseRegFile(*text) : std::nullopt;
    return content ? std::move(*content) : RegFile{};
}

// Replaces the file as a whole, so that it is never seen half written.
void Save(const std::string& file, const RegFile& content) {
    MakeFolders(tal_os::FromPath(tal_os::ToPath(file).parent_path())); // a failure shows below
    WriteFileAtomically(file, RegFileText(content));
}

class FileKey : public RegKey {
public:
    FileKey(std::string file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

    RegValue Read(const std::string& name) override {
        RegFile content = Load(file_);
        const StoredValue* stored = content.Find(path_, name);
        if (stored == nullptr)
            return {};
        if (const uint32_t* number = std::get_if<uint32_t>(stored))
            return {ValueType::Dword, *number, {}};
        return {ValueType::String, 0, std::get<std::string>(*stored)};
    }

    void WriteDword(const std::string& name, uint32_t value) override { Write(name, value); }

    void WriteString(const std::string& name, const std::string& value) override {
        Write(name, value);
    }

private:
    void Write(const std::string& name, StoredValue value) {
        RegFile content = Load(file_);
        content.Set(path_, name, std::move(value));
        Save(file_, content);
    }

    std::string file_;
    std::string path_;
};

} // namespace

std::unique_ptr<RegKey> OpenKey(const std::string& path, bool create) {
    std::optional<std::string> file = SettingsFileOf(path);
    if (!file)
        return nullptr;
    RegFile content = Load(*file);
    if (!content.HasKey(path)) {
        if (!create)
            return nullptr;
        content.AddKey(path);
        try {
            Save(*file, content);
        } catch (const InOutError&) {
            return nullptr;
        }
    }
    return std::make_unique<FileKey>(*file, path);
}

} // namespace tal_regstore
