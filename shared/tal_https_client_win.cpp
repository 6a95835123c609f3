#include "tal_https_client.h"

// Windows links the client into the program: its TLS is the system's own (Schannel), so
// it brings no libraries to load at start.

namespace tal_https_client {

HttpsTransfer Transfer() {
    return &TrayloftHttpsTransferV1;
}

} // namespace tal_https_client
