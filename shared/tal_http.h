#pragma once

#include <stdexcept>
#include <string>

// HTTPS downloads: one GET per call on a connection of its own, the body streamed into a
// file. Servers are verified against the system's certificate authorities.

// A download that did not end with status 200 and the whole body in the file.
class DownloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Downloads the https address `url` into the file `path`, which is created or emptied
// first. Returns only when the server answered with status 200 and the whole body is in
// the file; the body of any other status is not written. Raises DownloadError for every
// other outcome (no network, name or TLS failure, another status, a stalled transfer)
// and InOutError when the file cannot be created or written. Gives up when no connection
// is made within 15 seconds, or when less than one byte a second arrives for 30 seconds.
void DownloadToFile(const std::string& url, const std::string& path);

// Trusts the certificate authorities of the PEM file `path`, for the downloads that
// follow, in place of libcurl's default bundle file; the system's folder of authorities,
// where libcurl has one (Debian: /etc/ssl/certs), stays in use. Verification is otherwise
// unchanged. An empty path goes back to the default. Tests use it for their local server.
void SetExtraTrustedCaFile(const std::string& path);
