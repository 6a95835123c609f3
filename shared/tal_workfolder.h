#pragma once

#include <cstdio>
#include <string>

// The update's work folder and the files downloaded into it, private to the user, so
// that no other user of the machine can plant a link in it or change a file between its
// check and its use. One source file per platform.

// Makes the folder `folder` inside its existing parent, private to the user, when it is
// missing. Returns when the folder is a real folder (not a link) of the user that no
// other user can use; raises InOutError saying why not otherwise.
void MakePrivateFolder(const std::string& folder);

// Creates the file `path` new, for writing ("wb"), readable by the user alone. An old
// file or link of that name is removed first; a link is never followed. Returns nullptr
// with errno set when that fails.
std::FILE* CreateNewFile(const std::string& path);
