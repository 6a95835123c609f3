#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// The update downloads over HTTPS (the information file and the installer): one GET per
// call on a connection of its own, the body streamed into a file. Servers are verified
// against the system's certificate authorities.

// A download that did not end with status 200 and the whole body in the file. Its message
// names the address as AddressShown gives it.
class DownloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A download stopped because its progress function asked for it.
class DownloadCancelled : public DownloadError {
public:
    using DownloadError::DownloadError;
};

// Told the bytes received so far and the total (0 while unknown), now and then while a
// download runs, on the thread that runs it. It returns false to stop the download.
using DownloadProgress = std::function<bool(std::uint64_t received, std::uint64_t total)>;

// Downloads the https address `url` into the file `path`, which is created new first:
// an old file or link of that name is removed, and a link is never followed. Returns only when the
// server answered with status 200 and the whole body is in the file; the body of any other status
// is not written. Raises DownloadError for every other outcome (no network, name or TLS failure,
// another status, a stalled transfer) and InOutError when the file cannot be created or written;
// DownloadCancelled when `progress` stopped it. Gives up when no connection is made within 15
// seconds, or when less than one byte a second arrives for 30 seconds. `progress` is asked at least
// about once a second, so a stop takes effect within about a second.
void DownloadToFile(const std::string& url, const std::string& path,
                    const DownloadProgress& progress = {});

// The address `url` as messages and the log name it: without a user name or password
// before the host, and without the query and fragment that follow the path, where a
// secret may stand ("https://host/folder/file.txt").
std::string AddressShown(const std::string& url);

// Trusts the certificate authorities of the PEM file `path`, for the downloads that
// follow, in place of libcurl's default bundle file; the system's folder of authorities,
// where libcurl has one (Debian: /etc/ssl/certs), stays in use. Verification is otherwise
// unchanged. An empty path goes back to the default. Tests use it for their local server.
void SetExtraTrustedCaFile(const std::string& path);
