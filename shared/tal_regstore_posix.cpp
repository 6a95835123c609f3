#include "tal_regstore.h"

#include "tal_except.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_os.h"
#include "tal_regtext.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Without a registry, the keys "Software\Maker\Application\..." of an application are
// kept in the text file ConfigFolder()/Maker/Application.reg. A call reads the file
// again only when another program may have changed it, and parses it again only when its
// bytes changed; every write replaces it as a whole. A missing, unreadable or damaged
// file holds no values; an unreadable one is never replaced, and each damaged one is kept
// as Application.reg.damaged (.2, .3, ...) when it is.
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

// The most bytes a settings file may hold, read or written.
constexpr size_t kMostSettingsBytes = 1024 * 1024;

// How long a change waits for another running copy to release the settings.
constexpr std::chrono::seconds kMostLockWait{3};

// What a settings file holds.
struct Loaded {
    RegFile content;      // its keys and values; none when `damaged`
    bool damaged = false; // it exists but its text is not settings text
};

// What tells one version of a file from another without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<FileStamp> StampOf(const std::string& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// The file read or written last, so that the many reads of one task parse it once.
struct Known {
    std::string file;
    FileStamp stamp;
    std::shared_ptr<const std::string> text; // its bytes
    std::shared_ptr<const Loaded> loaded;    // what they hold
    timespec readAt{};
    bool written = false; // by this program, which knows what it wrote
};

// Whether a file is known as it stands without reading it. A file changed within the
// clock's granularity of the moment it was read may change again unseen in its stamp, so
// a file read is taken as known only once it is older than that. A file the program wrote
// itself is known at once: its stamp, taken while the lock keeps other running copies
// out, tells it from any later change.
bool KnownAsItStands(const Known& known, const FileStamp& stamp) {
    constexpr time_t kGranularitySeconds = 2;
    return known.stamp == stamp &&
           (known.written || stamp.modified.tv_sec + kGranularitySeconds < known.readAt.tv_sec);
}

class LastRead {
public:
    std::optional<Known> Of(const std::string& file) {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!known_ || known_->file != file)
            return std::nullopt;
        return known_;
    }

    void Keep(Known known) {
        std::lock_guard<std::mutex> guard(mutex_);
        known_ = std::move(known);
    }

private:
    std::mutex mutex_;
    std::optional<Known> known_;
};

LastRead& TheLastRead() {
    static LastRead lastRead;
    return lastRead;
}

timespec Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// The file's content, shared with the reads that follow while the file stays as it is;
// a file that exists but cannot be read as a file (a folder, a device, one too large)
// raises InOutError.
std::shared_ptr<const Loaded> Load(const std::string& file) {
    std::optional<FileStamp> stamp = StampOf(file);
    std::optional<Known> known = TheLastRead().Of(file);
    if (stamp && known && KnownAsItStands(*known, *stamp))
        return known->loaded;
    timespec readAt = Now();
    std::optional<std::string> text = ReadWholeFile(file, kMostSettingsBytes);
    if (!text)
        return std::make_shared<const Loaded>();
    // The same bytes hold the same values: a file that another program has just written
    // is read at each call, but parsed once.
    if (!known || *known->text != *text) {
        std::optional<RegFile> content = ParseRegFile(*text);
        auto loaded = std::make_shared<const Loaded>(content ? Loaded{std::move(*content), false}
                                                             : Loaded{{}, true});
        known = Known{
            file, {},   std::make_shared<const std::string>(std::move(*text)), std::move(loaded),
            {},   false};
    }
    if (stamp && StampOf(file) == stamp)
        TheLastRead().Keep({file, *stamp, known->text, known->loaded, readAt, false});
    return known->loaded;
}

// The keys and values of the file; none when it is missing, unreadable or damaged.
std::shared_ptr<const RegFile> Values(const std::string& file) {
    try {
        std::shared_ptr<const Loaded> loaded = Load(file);
        return {loaded, &loaded->content};
    } catch (const InOutError&) {
        return std::make_shared<const RegFile>();
    }
}

// Waits for the exclusive lock of an open folder in a thread of its own, so that the
// kernel hands the lock on in turn however busy the other program is, and the wait can
// end after a time. A waiter given up on closes the folder, and with it the lock,
// whenever the lock comes.
class LockWaiter {
public:
    // True when the lock is held within `most`; false hands the descriptor to the waiter.
    static bool Lock(int descriptor, std::chrono::seconds most) {
        auto waiter = std::make_shared<LockWaiter>();
        std::thread([waiter, descriptor] { waiter->Wait(descriptor); }).detach();
        std::unique_lock<std::mutex> guard(waiter->mutex_);
        if (waiter->done_.wait_for(guard, most, [&] { return waiter->locked_; }))
            return true;
        waiter->abandoned_ = true;
        return false;
    }

private:
    void Wait(int descriptor) {
        while (flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
        std::lock_guard<std::mutex> guard(mutex_);
        if (abandoned_) {
            close(descriptor);
            return;
        }
        locked_ = true; // or the folder cannot be locked, and is written unlocked
        done_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable done_;
    bool locked_ = false;
    bool abandoned_ = false;
};

// Holds the exclusive lock of the maker's settings folder from reading a file to
// replacing it, so that two running copies never lose each other's changes. Without
// the folder there is nothing to lock, and the save that follows reports the failure.
// A lock that another program keeps longer than kMostLockWait raises InOutError.
class SettingsLock {
public:
    explicit SettingsLock(const std::string& folder)
        : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor_ >= 0 && !LockWaiter::Lock(descriptor_, kMostLockWait))
            throw InOutError("Unable to change the settings in \"" + folder +
                             "\": another program has kept them locked for " +
                             std::to_string(kMostLockWait.count()) + " seconds");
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

// The first free name of <file>.damaged, <file>.damaged.2, <file>.damaged.3, ...
std::string FreeDamagedName(const std::string& file) {
    std::string name = file + ".damaged";
    std::error_code error;
    for (int number = 2; std::filesystem::symlink_status(tal_os::ToPath(name), error).type() !=
                         std::filesystem::file_type::not_found;
         ++number)
        name = file + ".damaged." + std::to_string(number);
    return name;
}

// Keeps a damaged file beside the new one, each under a name of its own, so that
// nothing the user set is silently destroyed.
void KeepDamaged(const std::string& file) {
    std::error_code error;
    std::filesystem::rename(tal_os::ToPath(file), tal_os::ToPath(FreeDamagedName(file)), error);
    if (error)
        throw InOutError("Unable to keep the damaged settings \"" + file +
                         "\": " + error.message());
}

// Changes the file's content under the lock, when `change` says it changed anything.
// A damaged file is kept first (KeepDamaged); a file that cannot be read is never
// replaced, and neither is one whose new text would be too large to read back
// (InOutError). A symbolic link stays a link to the file it names.
template <typename Change> void Update(const std::string& link, Change change) {
    std::string folder = tal_os::FromPath(tal_os::ToPath(link).parent_path());
    MakeFolders(folder); // a failure shows below
    SettingsLock lock(folder);
    Loaded loaded = *Load(link);
    if (!change(loaded.content))
        return;
    std::string text = RegFileText(loaded.content);
    if (text.size() > kMostSettingsBytes)
        throw InOutError("Unable to save the settings \"" + link +
                         "\": they would be larger than " + std::to_string(kMostSettingsBytes) +
                         " bytes");
    if (loaded.damaged)
        KeepDamaged(FileBehindLink(link));
    // Replaced as a whole, so that it is never seen half written.
    WriteFileAtomically(link, text);
    if (std::optional<FileStamp> stamp = StampOf(link);
        stamp && stamp->size == static_cast<off_t>(text.size()))
        TheLastRead().Keep(
            {link,
             *stamp,
             std::make_shared<const std::string>(std::move(text)),
             std::make_shared<const Loaded>(Loaded{std::move(loaded.content), false}),
             {},
             true});
}

class FileKey : public RegKey {
public:
    FileKey(std::string file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

    RegValue Read(const std::string& name) override {
        std::shared_ptr<const RegFile> content = Values(file_);
        const StoredValue* stored = content->Find(path_, name);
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
    if (Values(*file)->HasKey(path))
        return std::make_unique<FileKey>(*file, path);
    if (!create)
        return nullptr;
    Update(*file, [&](RegFile& content) {
        if (content.HasKey(path))
            return false;
        content.AddKey(path);
        return true;
    });
    return std::make_unique<FileKey>(*file, path);
}

} // namespace tal_regstore
