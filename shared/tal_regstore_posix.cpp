#include "tal_regstore.h"

#include "tal_except.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_os.h"
#include "tal_regtext.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

// Without a registry, the keys "Software\Maker\Application\..." of an application are
// kept in the text file ConfigFolder()/Maker/Application.reg. Every call reads the
// file afresh and every write replaces it as a whole. A missing, unreadable or damaged
// file holds no values; an unreadable one is never replaced, and a damaged one is kept
// as Application.reg.damaged when it is.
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

// The most bytes a settings file may hold.
constexpr size_t kMostSettingsBytes = 1024 * 1024;

// What a settings file holds.
struct Loaded {
    RegFile content;      // its keys and values; none when `damaged`
    bool damaged = false; // it exists but its text is not settings text
};

// The file's content; a file that exists but cannot be read as a file (a folder, a
// device, one too large) raises InOutError.
Loaded Load(const std::string& file) {
    std::optional<std::string> text = ReadWholeFile(file, kMostSettingsBytes);
    if (!text)
        return {};
    std::optional<RegFile> content = ParseRegFile(*text);
    return content ? Loaded{std::move(*content), false} : Loaded{{}, true};
}

// The keys and values of the file; none when it is missing, unreadable or damaged.
RegFile Values(const std::string& file) {
    try {
        return Load(file).content;
    } catch (const InOutError&) {
        return {};
    }
}

// Holds the exclusive lock of the maker's settings folder from reading a file to
// replacing it, so that two running copies never lose each other's changes. Without
// the folder there is nothing to lock, and the save that follows reports the failure.
class SettingsLock {
public:
    explicit SettingsLock(const std::string& folder)
        : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor_ >= 0)
            flock(descriptor_, LOCK_EX);
    }
    ~SettingsLock() {
        if (descriptor_ >= 0)
            close(descriptor_); // releases the lock
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

private:
    int descriptor_;
};

// Changes the file's content under the lock, when `change` says it changed anything. A
// damaged file is first kept beside it as <file>.damaged, so that nothing the user set
// is silently destroyed; a file that cannot be read is never replaced (InOutError).
template <typename Change> void Update(const std::string& file, Change change) {
    std::string folder = tal_os::FromPath(tal_os::ToPath(file).parent_path());
    MakeFolders(folder); // a failure shows below
    SettingsLock lock(folder);
    Loaded loaded = Load(file);
    if (!change(loaded.content))
        return;
    if (loaded.damaged) {
        std::error_code error;
        std::filesystem::rename(tal_os::ToPath(file), tal_os::ToPath(file + ".damaged"), error);
        if (error)
            throw InOutError("Unable to keep the damaged settings \"" + file +
                             "\": " + error.message());
    }
    // Replaced as a whole, so that it is never seen half written.
    WriteFileAtomically(file, RegFileText(loaded.content));
}

class FileKey : public RegKey {
public:
    FileKey(std::string file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

    RegValue Read(const std::string& name) override {
        RegFile content = Values(file_);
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
        Update(file_, [&](RegFile& content) {
            content.Set(path_, name, std::move(value));
            return true;
        });
    }

    std::string file_;
    std::string path_;
};

} // namespace

std::unique_ptr<RegKey> OpenKey(const std::string& path, bool create) {
    std::optional<std::string> file = SettingsFileOf(path);
    if (!file)
        return nullptr;
    if (!create)
        return Values(*file).HasKey(path) ? std::make_unique<FileKey>(*file, path) : nullptr;
    try {
        Update(*file, [&](RegFile& content) {
            if (content.HasKey(path))
                return false;
            content.AddKey(path);
            return true;
        });
    } catch (const InOutError&) {
        return nullptr;
    }
    return std::make_unique<FileKey>(*file, path);
}

} // namespace tal_regstore
