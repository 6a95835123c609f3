/*
 * Downloads an HTTPS address into a new file through the client's transfer function and turns the
 * outcome into exceptions. DownloadToFile creates the file, hands it to the transfer with the
 * extra CA file and a progress callback, then closes it. CheckOutcome then raises cancellation,
 * HTTP status, write and transfer failures, in that order. Addresses in messages pass through
 * AddressShown, which strips the query, the fragment and any user credentials.
 */
#include "tal_http.h"

#include "tal_except.h"
#include "tal_https_client.h"
#include "tal_os.h"
#include "tal_workfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

std::string& ExtraCaFile() {
    // A function-local static shared by every download; it stays empty until SetExtraTrustedCaFile
    // sets it.
    static std::string path;
    return path;
}

int AskProgress(const void* context, std::uint64_t received, std::uint64_t total) {
    const auto& progress = *static_cast<const DownloadProgress*>(context);
    // Gives 1 when the callback is empty or returns true, and 0 when it returns false.
    return !progress || progress(received, total) ? 1 : 0;
}

[[noreturn]] void FailFile(const std::string& what, const std::string& path, int error) {
    throw InOutError(what + " \"" + path + "\": " + tal_os::ErrorText(error != 0 ? error : EIO));
}

// The text with every whole address `url` in it as AddressShown gives it.
std::string WithAddressShown(std::string text, const std::string& url) {
    const std::string shown = AddressShown(url);
    // The search resumes after the replacement, so a shown address that still contains the url is
    // not replaced again; an empty url leaves the text as it is.
    for (size_t at = text.find(url); !url.empty() && at != std::string::npos;
         at = text.find(url, at + shown.size()))
        text.replace(at, url.size(), shown);
    return text;
}

} // namespace

std::string AddressShown(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    size_t scheme = shown.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    size_t hostEnd = std::min(shown.find('/', hostStart), shown.size());
    size_t at = shown.rfind('@', hostEnd);
    if (at != std::string::npos && at >= hostStart)
        shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

void SetExtraTrustedCaFile(const std::string& path) {
    ExtraCaFile() = path;
}

void DownloadToFile(const std::string& url, const std::string& path,
                    const DownloadProgress& progress) {
    HttpsTransfer transfer = tal_https_client::Transfer();

    errno = 0;
    std::FILE* body = CreateNewFile(path);
    if (body == nullptr)
        FailFile("Unable to create", path, errno);

    const HttpsRequest request{url.c_str(), ExtraCaFile().c_str(), body, &AskProgress, &progress};
    HttpsOutcome outcome{};
    transfer(&request, &outcome);
    errno = 0;
    // The close result is kept here but raised only after CheckOutcome, so a transfer failure wins
    // over a close error.
    bool closed = std::fclose(body) == 0;
    int closeError = errno;

    tal_https_client::CheckOutcome(outcome, url, path);
    if (!closed)
        FailFile("Unable to write", path, closeError);
}

namespace tal_https_client {

void CheckOutcome(const HttpsOutcome& outcome, const std::string& url, const std::string& path) {
    const std::string address = AddressShown(url);
    if (outcome.cancelled != 0)
        throw DownloadCancelled("The download of " + address + " was stopped");
    if (outcome.status != 0 && outcome.status != 200)
        throw DownloadError("The server answered " + address + " with status " +
                            std::to_string(outcome.status));
    if (outcome.writeError != 0)
        FailFile("Unable to write", path, outcome.writeError);
    if (outcome.failed != 0)
        throw DownloadError("Unable to download " + address + ": " +
                            WithAddressShown(outcome.errorText, url));
    // A status of 0 with no other failure means the server never answered.
    if (outcome.status == 0)
        throw DownloadError("The download of " + address +
                            " ended without an answer from the server");
}

} // namespace tal_https_client
