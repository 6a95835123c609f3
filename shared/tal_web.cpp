/*
 * Builds the maker's web addresses from build-time settings; the licence address appends the
 * application name and "-eula".
 */
#include "tal_web.h"

#include "build_config.h"
#include "tal_sys.h"

std::string MakerWebAddress() {
    return TRAYLOFT_MAKER_URL;
}

std::string LicenceAddress() {
    return TRAYLOFT_LICENCE_URL_BASE + AppName() + "-eula";
}

std::string SupportPageAddress() {
    return TRAYLOFT_SUPPORT_URL;
}
