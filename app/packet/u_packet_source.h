#pragma once

// The project a packet is made from outside the windows: named on the command line.

#include "_common.h"

#include <string>

// The project file that `project` names: a path when it ends in ".dat" (any letter
// case) or holds a folder separator, else the project of that name in `dataFolder`.
std::string ProjectPathOf(const std::string& project, const std::string& dataFolder);

// The project's name: the base name of its file, without the extension.
std::string ProjectNameOf(const std::string& path);

// Record 0 of the project file at `path`. A file that is missing, cannot be read or is
// shorter than one record raises InOutError naming the path.
COM_BINREC ReadProjectRecord(const std::string& path);
