#pragma once

// The update check's constants, and the values that its steps hand on, one to the next:
// InitAll makes an UpdateQuery, the check turns it into UpdateFindings, a newer release
// gives an InstallerQuery, and its download ends in an InstallerOutcome. Nothing is kept
// between the steps but what the caller passes on.

#include "tal_sign.h"

#include <array>
#include <string>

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

// What the check fetches, for which program, and where (the check's ThisApp, ThisVer,
// TempFld, URL and TempVer).
struct UpdateQuery {
    std::string appName;             // names the published files and the work folder
    VersionNumbers runningVersion{}; // the running program's version
    std::string workFolder;          // the private work folder, ending in a separator
    std::string url;                 // the address of the update information file
    std::string infoFile;            // where the information file is downloaded
};

// What the check found (the check's RepoVer, RepoIns and RepoSig).
struct UpdateFindings {
    enum class Outcome {
        Read,          // the file named a version and an installer
        FolderRefused, // the work folder could not be made private
        FetchFailed,   // the download failed
        Unprocessable, // too few lines, or an installer name that leaves the folder
        Unusable,      // unreadable, or no valid version: nothing is said
    };
    Outcome outcome = Outcome::Unusable;
    std::string problem;      // why the folder, the download or the file was refused
    VersionNumbers version{}; // the published version
    std::string installer;    // the installer's file name as published
    std::string signature;    // the installer's signature as published (base64), or empty
};

// What the installer's download fetches, where it puts it, and what the installer's
// signature must vouch for (the download's URL and TempIns).
struct InstallerQuery {
    std::string url;        // the installer's address, in the folder of the information file
    std::string path;       // where the installer is downloaded, in the work folder
    std::string workFolder; // the private work folder, ending in a separator
    ReleaseFacts release;   // the application, published version and installer name
    std::string signature;  // the published signature of the release
    std::string publicKey;  // the key the signature must be made with
};

// How the installer's download ended.
struct InstallerOutcome {
    bool ready = false;     // downloaded, signed by the maker for this release, executable
    bool cancelled = false; // the download was stopped on request
    std::string problem;    // a failure to log, if any
};
