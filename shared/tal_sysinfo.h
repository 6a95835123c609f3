#pragma once

#include "tal_regional.h"

#include <string>

// What the operating system tells about this computer, its user and their regional
// formats: one source file per platform reads it. Every answer is UTF-8 text.
namespace tal_sysinfo {

// The name of this computer on the network.
std::string ComputerName();

// The name of the user running the program.
std::string UserName();

// The operating system's product name and version, such as "Windows 10/11" or
// "Debian GNU/Linux 12 (bookworm)".
std::string OperatingSystemName();

// The number of processors the system offers, in decimal.
std::string ProcessorCount();

// The processor architecture, such as "AMD64" or "x86_64".
std::string ProcessorArchitecture();

// The processor's own description, such as its model name.
std::string ProcessorIdentifier();

// The processor's family and revision (stepping) as the system numbers them; empty when
// the system does not tell.
std::string ProcessorLevel();
std::string ProcessorRevision();

// True when the program runs under Wine rather than on Windows itself.
bool RunsUnderWine();

// The user's regional formats as the system holds them now. Reading them leaves the
// program's own locale alone.
RegionalFormat UserRegionalFormat();

// The kind of Windows platform: the consumer line (95, 98, ME) or the NT line.
enum class WindowsPlatform { Consumer, NT };

// The version of Windows as the system reports it.
struct WindowsVersion {
    int major = 0;
    int minor = 0;
    WindowsPlatform platform = WindowsPlatform::NT;
    int build = 0;
};

// The product name of a Windows version, such as "Windows 7"; "Unrecognized Windows
// Version" for any version the table does not know.
std::string WindowsVersionName(const WindowsVersion& version);

} // namespace tal_sysinfo
