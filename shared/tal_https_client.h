#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The HTTPS client of the update downloads, which DownloadToFile drives: one GET whose
// 200 body goes into an open file. It is the only code that uses libcurl. On Linux it is
// a module of its own, loaded when the first download starts, so the program starts
// without libcurl and its network and TLS libraries; on Windows it is linked into the
// program. Plain C types only: the module and the program meet at this boundary alone.

extern "C" {

// Told the bytes received so far and the total (0 while unknown); returns 0 to stop.
typedef int (*HttpsProgress)(const void* context, std::uint64_t received, std::uint64_t total);

struct HttpsRequest {
    const char* url;
    const char* extraCaFile; // "" for libcurl's default bundle
    std::FILE* body;         // receives the body of a 200 answer only
    HttpsProgress progress;
    const void* progressContext;
};

struct HttpsOutcome {
    long status;    // the answer's status, 0 when there was none
    int failed;     // the transfer did not end well; errorText says why
    int cancelled;  // progress asked to stop
    int writeError; // errno of a failed write to the body file, 0 when none failed
    char errorText[512];
};

// Runs one transfer; fills `outcome`, which starts out zeroed.
typedef void (*HttpsTransfer)(const HttpsRequest* request, HttpsOutcome* outcome);

// The transfer function's exported name; the number changes with these types.
#define TRAYLOFT_HTTPS_TRANSFER_SYMBOL "TrayloftHttpsTransferV1"
void TrayloftHttpsTransferV1(const HttpsRequest* request, HttpsOutcome* outcome);
}

namespace tal_https_client {

// The transfer function, loaded on first use; raises DownloadError when the client
// cannot be loaded.
HttpsTransfer Transfer();

// Returns only when `outcome` of the download of `url` into the file `path` is a 200
// answer written whole. Raises DownloadCancelled when it was stopped, InOutError when the
// file could not be written, and DownloadError for every other outcome, among them a
// transfer that ended without any status.
void CheckOutcome(const HttpsOutcome& outcome, const std::string& url, const std::string& path);

} // namespace tal_https_client
