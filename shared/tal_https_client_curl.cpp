/*
 * Runs one HTTPS GET with libcurl's easy interface and reports how it ended in an HttpsOutcome.
 * TrayloftHttpsTransferV1 makes a handle, and SetOptions ties the request, the outcome and the
 * handle together in a Transfer that both callbacks receive. curl_easy_perform then calls
 * WriteBody for each piece of body and ReportProgress now and then. Either callback stops the
 * transfer by its return value, after marking in the outcome why.
 */
#include "tal_https_client.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr long CONNECT_TIMEOUT_SECONDS = 15;
constexpr long STALL_BYTES_PER_SECOND = 1;
constexpr long STALL_SECONDS = 30;

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// What the callbacks of one transfer share.
struct Transfer {
    CURL* handle = nullptr;
    const HttpsRequest* request = nullptr;
    HttpsOutcome* outcome = nullptr;
};

// The outcome starts zeroed, so copying at most one byte fewer than the buffer leaves its last
// byte zero, and the text ends even when it is cut short.
void Fail(HttpsOutcome* outcome, const char* text) {
    outcome->failed = 1;
    std::strncpy(outcome->errorText, text, sizeof outcome->errorText - 1);
}

long ResponseStatus(CURL* handle) {
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// A return other than size*count makes libcurl end the transfer with a write error. So the body of
// a non-200 answer never reaches the file, and a failed write leaves its errno in the outcome.
size_t WriteBody(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    if (ResponseStatus(transfer->handle) != 200)
        return 0; // aborts the transfer; the caller reports the status
    size_t bytes = size * count;
    errno = 0;
    if (std::fwrite(data, 1, bytes, transfer->request->body) != bytes) {
        transfer->outcome->writeError = errno != 0 ? errno : EIO;
        return 0;
    }
    return bytes;
}

// libcurl passes the download total before the bytes received so far; the two upload counts are
// unused. A nonzero return aborts the transfer.
int ReportProgress(void* context, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(context);
    const HttpsRequest* request = transfer->request;
    if (request->progress == nullptr ||
        request->progress(request->progressContext, static_cast<std::uint64_t>(received),
                          static_cast<std::uint64_t>(total)) != 0)
        return 0;
    transfer->outcome->cancelled = 1;
    return 1; // aborts the transfer
}

void SetOptions(Transfer& transfer, char* errorText) {
    CURL* handle = transfer.handle;
    curl_easy_setopt(handle, CURLOPT_URL, transfer.request->url);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (transfer.request->extraCaFile[0] != '\0')
        curl_easy_setopt(handle, CURLOPT_CAINFO, transfer.request->extraCaFile);
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    // Without signals, libcurl's timeouts still work when the transfer runs on a thread other than
    // the main one.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, STALL_BYTES_PER_SECOND);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
}

} // namespace

extern "C" void TrayloftHttpsTransferV1(const HttpsRequest* request, HttpsOutcome* outcome) {
    // Initialised once, on the first call; a failure is kept, so every later call fails with the
    // same text.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        return Fail(outcome, curl_easy_strerror(initialised));
    CurlHandle handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle)
        return Fail(outcome, "libcurl could not make a transfer");

    Transfer transfer{handle.get(), request, outcome};
    char errorText[CURL_ERROR_SIZE] = "";
    SetOptions(transfer, errorText);
    CURLcode result = curl_easy_perform(handle.get());
    outcome->status = ResponseStatus(handle.get());
    if (result != CURLE_OK)
        Fail(outcome, errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
}
