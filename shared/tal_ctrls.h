#pragma once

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

// State kept between calls; all empty at program start.
extern std::string ThisApp; // application name
extern std::string ThisVer; // running version, normalised
extern std::string TempFld; // work folder, ending in a separator
extern std::string URL;     // address of the information file, then of the installer
extern std::string TempVer; // where the information file is downloaded
extern std::string RepoVer; // published version, normalised
extern std::string RepoIns; // installer file name as published
extern std::string RepoSig; // installer signature as published (base64), or empty
extern std::string TempIns; // where the installer is downloaded
