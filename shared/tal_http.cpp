#include "tal_http.h"

#include "tal_except.h"
#include "tal_os.h"
#include "tal_workfolder.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

constexpr long CONNECT_TIMEOUT_SECONDS = 15;
constexpr long STALL_BYTES_PER_SECOND = 1;
constexpr long STALL_SECONDS = 30;

std::string& ExtraCaFile() {
    static std::string path;
    return path;
}

void InitialiseCurlOnce() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        throw DownloadError(std::string("Unable to start the HTTPS client: ") +
                            curl_easy_strerror(initialised));
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// Where the body goes; only the body of a 200 answer is written.
struct BodySink {
    CURL* handle = nullptr;
    std::FILE* file = nullptr;
    int writeError = 0;
    const DownloadProgress* progress = nullptr;
    bool cancelled = false;
};

long ResponseStatus(CURL* handle) {
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

size_t WriteBody(char* data, size_t size, size_t count, void* context) {
    auto* sink = static_cast<BodySink*>(context);
    if (ResponseStatus(sink->handle) != 200)
        return 0; // aborts the transfer; the caller reports the status
    size_t bytes = size * count;
    errno = 0;
    if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->writeError = errno != 0 ? errno : EIO;
        return 0;
    }
    return bytes;
}

int ReportProgress(void* context, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* sink = static_cast<BodySink*>(context);
    if (!*sink->progress ||
        (*sink->progress)(static_cast<std::uint64_t>(received), static_cast<std::uint64_t>(total)))
        return 0;
    sink->cancelled = true;
    return 1; // aborts the transfer
}

void SetOptions(CURL* handle, const std::string& url, BodySink& sink, char* errorText) {
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ExtraCaFile().empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, ExtraCaFile().c_str());
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, STALL_BYTES_PER_SECOND);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &sink);
}

[[noreturn]] void FailFile(const std::string& what, const std::string& path, int error) {
    throw InOutError(what + " \"" + path + "\": " + tal_os::ErrorText(error != 0 ? error : EIO));
}

} // namespace

void SetExtraTrustedCaFile(const std::string& path) {
    ExtraCaFile() = path;
}

void DownloadToFile(const std::string& url, const std::string& path,
                    const DownloadProgress& progress) {
    InitialiseCurlOnce();
    CurlHandle handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle)
        throw DownloadError("Unable to start the HTTPS client for " + url);

    errno = 0;
    BodySink sink{handle.get(), CreateNewFile(path), 0, &progress};
    if (sink.file == nullptr)
        FailFile("Unable to create", path, errno);

    char errorText[CURL_ERROR_SIZE] = "";
    SetOptions(handle.get(), url, sink, errorText);
    CURLcode result = curl_easy_perform(handle.get());
    long status = ResponseStatus(handle.get());
    errno = 0;
    bool closed = std::fclose(sink.file) == 0;
    int closeError = errno;

    if (sink.cancelled)
        throw DownloadCancelled("The download of " + url + " was stopped");
    if (status != 0 && status != 200)
        throw DownloadError("The server answered " + url + " with status " +
                            std::to_string(status));
    if (sink.writeError != 0)
        FailFile("Unable to write", path, sink.writeError);
    if (result != CURLE_OK)
        throw DownloadError("Unable to download " + url + ": " +
                            (errorText[0] != '\0' ? errorText : curl_easy_strerror(result)));
    if (!closed)
        FailFile("Unable to write", path, closeError);
}
