#pragma once

#include <string>

// Points HOME, the XDG folders, APPDATA and TMP at a fresh temporary folder, and the
// settings store at an empty place of its own (IsolateRegistry), so that no test reads
// or writes the real home folder or the user's settings. Returns that folder.
std::string IsolateEnvironment();

// Where the settings store lives outside the folders above (the Windows registry), gives
// the program an empty place of its own for the rest of the run; RemoveIsolatedRegistry
// puts the user's own back and deletes that place. One source file per platform.
void IsolateRegistry();
void RemoveIsolatedRegistry();

// The folder made by IsolateEnvironment.
const std::string& TestRoot();

// A fresh, empty folder below TestRoot.
std::string FreshFolder(const std::string& name);

// Creates an empty file (or empties one).
void TouchFile(const std::string& path);
