/*
 * Turns a reported Windows version into a product name: version 4 is split by platform and minor
 * number, and every other major number goes to the NT-line table.
 */
#include "tal_sysinfo.h"

namespace tal_sysinfo {

namespace {

// Windows 95, 98 and ME, which all report version 4.
std::string Windows4ConsumerName(int minor) {
    switch (minor) {
    case 10:
        return "Windows 98";
    case 90:
        return "Windows ME";
    }
    return "Windows 95";
}

// Windows 2000 and later, on the NT line.
std::string LaterWindowsName(int major, int minor) {
    if (major == 5) {
        switch (minor) {
        case 0:
            return "Windows 2000";
        case 1:
            return "Windows XP";
        }
        // Any other 5.x minor, such as 5.2, lands here.
        return "Windows Server 2003/Windows XP64";
    }
    if (major == 6) {
        switch (minor) {
        case 0:
            return "Windows Vista";
        case 1:
            return "Windows 7";
        case 2:
            return "Windows 8";
        }
    }
    if (major == 10 && minor == 0)
        return "Windows 10/11"; // whatever the build
    return "Unrecognized Windows Version";
}

} // namespace

std::string WindowsVersionName(const WindowsVersion& version) {
    // Example: 6.1 goes to LaterWindowsName and gives "Windows 7"; 4.10 on the consumer platform
    // gives "Windows 98", and an unknown 4.x consumer minor gives "Windows 95".
    if (version.major != 4)
        return LaterWindowsName(version.major, version.minor);
    if (version.platform == WindowsPlatform::NT)
        return "Windows NT v.4";
    return Windows4ConsumerName(version.minor);
}

} // namespace tal_sysinfo
