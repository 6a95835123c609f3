/*
 * Implements BinFile over a C stdio stream: each step checks the handle's state and turns any
 * failure into InOutError through fail, which adds the bound path and the system's text for the
 * error.
 */
#include "_common.h"

#include "tal_except.h"
#include "tal_os.h"

#include <cerrno>

BinFile::~BinFile() {
    if (file_ != nullptr)
        std::fclose(file_);
}

void BinFile::fail(const std::string& what, int error) const {
    throw InOutError(what + " \"" + path_ + "\": " + tal_os::ErrorText(error));
}

void BinFile::requireOpen(const char* what) const {
    if (file_ == nullptr)
        fail(what, EBADF);
}

void BinFile::bind(const std::string& path) {
    if (file_ != nullptr)
        fail("Cannot bind an open file to", EBUSY);
    path_ = path;
}

bool BinFile::create() {
    if (file_ != nullptr)
        fail("Unable to create", EBUSY);
    int error = 0;
    file_ = tal_os::CreateNewFile(path_, error);
    if (file_ == nullptr && error != EEXIST)
        fail("Unable to create", error);
    return file_ != nullptr;
}

void BinFile::open() {
    if (file_ != nullptr)
        fail("Unable to open", EBUSY);
    // errno is cleared first so that a stale value is not reported; when the open fails without
    // setting it, EIO is reported.
    errno = 0;
    file_ = tal_os::OpenFile(path_, "r+b");
    if (file_ == nullptr)
        fail("Unable to open", errno != 0 ? errno : EIO);
}

void BinFile::seek(long record) {
    requireOpen("Unable to position in");
    // Record n starts at byte n * 520, so seek(0) is the start of the file.
    if (std::fseek(file_, record * static_cast<long>(COM_RECSIZE), SEEK_SET) != 0)
        fail("Unable to position in", errno);
}

void BinFile::read(COM_BINREC& record) {
    requireOpen("Unable to read");
    RecordBytes bytes{};
    size_t got = std::fread(bytes.data(), 1, bytes.size(), file_);
    if (got != bytes.size()) {
        if (std::ferror(file_))
            fail("Unable to read", errno != 0 ? errno : EIO);
        // A short read without a stream error means the file ended first, which no errno
        // describes.
        throw InOutError("Unable to read \"" + path_ + "\": the file ends inside a record");
    }
    record = DecodeRecord(bytes);
}

void BinFile::write(const COM_BINREC& record) {
    requireOpen("Unable to write");
    RecordBytes bytes = EncodeRecord(record);
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        fail("Unable to write", errno != 0 ? errno : EIO);
    // Flushing after each record hands it to the operating system before write returns, instead of
    // leaving it in the stream's buffer.
    if (std::fflush(file_) != 0)
        fail("Unable to write", errno != 0 ? errno : EIO);
}

void BinFile::close() {
    requireOpen("Unable to close");
    int syncError = tal_os::FlushToDisk(file_);
    int closeError = std::fclose(file_) != 0 ? errno : 0;
    // The handle is cleared before reporting, so after a failed close the file counts as released
    // and must be opened again; a sync error is reported ahead of a close error.
    file_ = nullptr;
    if (syncError != 0 || closeError != 0)
        fail("Unable to close", syncError != 0 ? syncError : closeError);
}

void BinFile::abandon() noexcept {
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
}
