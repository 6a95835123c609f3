#pragma once

#include <string>

// Points HOME, the XDG folders, APPDATA and TMP at a fresh temporary folder, so that
// no test reads or writes the real home folder. Returns that folder.
std::string IsolateEnvironment();

// The folder made by IsolateEnvironment.
const std::string& TestRoot();

// A fresh, empty folder below TestRoot.
std::string FreshFolder(const std::string& name);
