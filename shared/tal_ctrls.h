#pragma once

#include <array>
#include <string>

// The constants of the update check and the state it leaves for the installer.

// Captions of the update menu item.
inline const std::string MENU_CURRENT = "Application is current";
inline const std::string MENU_UPDATE = "Update available - click to download";

// The update information file lives at
// URL_PFX + application name + URL_SFX + application name + ".txt".
// URL_PFX is the maker's folder on the raw-file host, ending in "/"; the build sets it,
// and only tests change it, to reach a server of their own.
extern std::string URL_PFX;
inline const std::string URL_SFX = "/refs/heads/main/";

// The maker's Ed25519 public key, base64 or hex, that every installer must be signed
// with. The build sets it; only tests change it, to check with a key of their own.
extern std::string UPDATE_PUBLIC_KEY;

// A version's four fields ("4.26.206.1929"), compared field by field as numbers.
using VersionNumbers = std::array<long long, 4>;

// State kept between calls; all empty at program start.
extern std::string ThisApp;    // application name
extern VersionNumbers ThisVer; // running version
extern std::string TempFld;    // work folder, ending in a separator
extern std::string URL;        // address of the information file, then of the installer
extern std::string TempVer;    // where the information file is downloaded
extern VersionNumbers RepoVer; // published version
extern std::string RepoIns;    // installer file name as published
extern std::string RepoSig;    // installer signature as published (base64), or empty
extern std::string TempIns;    // where the installer is downloaded
