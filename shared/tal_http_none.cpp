#include "tal_http.h"

// A build without an HTTPS client: every download fails, as it does without a network.

void DownloadToFile(const std::string& /*url*/, const std::string& /*path*/,
                    const DownloadProgress& /*progress*/) {
    throw DownloadError("This build of the program cannot download");
}

void SetExtraTrustedCaFile(const std::string& /*path*/) {}
