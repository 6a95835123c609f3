/*
 * The update check's address prefix and signing key, taken from build settings.
 */
#include "tal_ctrls.h"

#include "build_config.h"

std::string URL_PFX = TRAYLOFT_UPDATE_URL_PFX;
std::string UPDATE_PUBLIC_KEY = TRAYLOFT_UPDATE_PUBLIC_KEY;
