#include "tal_regstore.h"

#include "tal_except.h"
#include "tal_folders.h"
#include "tal_os.h"
#include "tal_regtext.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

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

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::FILE* file = tal_os::OpenFile(path, "rb");
    if (file == nullptr)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return text;
}

RegFile Load(const std::string& file) {
    std::optional<std::string> text = ReadWholeFile(file);
    std::optional<RegFile> content = text ? ParseRegFile(*text) : std::nullopt;
    return content ? std::move(*content) : RegFile{};
}

[[noreturn]] void FailToWrite(const std::string& file, const std::string& reason) {
    throw InOutError("Unable to write the settings \"" + file + "\": " + reason);
}

// Writes `text` to the open temporary file and puts it on the disk; 0 or an error number.
int WriteToDisk(std::FILE* out, const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size())
        return errno != 0 ? errno : EIO;
    return tal_os::FlushToDisk(out);
}

// Replaces the file: the text goes into a temporary file beside it, which takes the
// file's place only once it is on the disk, so the file is never seen half written.
void Save(const std::string& file, const RegFile& content) {
    std::error_code folderError;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), folderError);
    if (folderError)
        FailToWrite(file, folderError.message());

    std::string temporary = file + ".XXXXXX";
    int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        FailToWrite(file, tal_os::ErrorText(errno));
    std::FILE* out = fdopen(descriptor, "wb");
    if (out == nullptr) {
        int error = errno;
        close(descriptor);
        unlink(temporary.c_str());
        FailToWrite(file, tal_os::ErrorText(error));
    }
    int error = WriteToDisk(out, RegFileText(content));
    if (std::fclose(out) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        FailToWrite(file, tal_os::ErrorText(error));
    }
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
