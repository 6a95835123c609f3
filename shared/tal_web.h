#pragma once

#include <string>

// The maker's web addresses, set when the program is built.

// The maker's home page, ending in "/".
std::string MakerWebAddress();

// The licence page of this application: the licence base, the application name and
// "-eula".
std::string LicenceAddress();

// The support page, ending in "/app-support/"; the query follows it.
std::string SupportPageAddress();
