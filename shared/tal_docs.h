#pragma once

#include <optional>
#include <string>
#include <vector>

// Finding the documents that come with the program, such as its user guide.

// Where the documents are looked for, in order: the working folder, the folder of the
// program file, the data folder where an installation puts it beside the program
// (../share/trayloft), and the data folder the program was configured to be installed in.
std::vector<std::string> DocumentFolders();

// The full path of `name` in the first of `folders` that holds it as a file, or nothing.
std::optional<std::string> FindDocument(const std::string& name,
                                        const std::vector<std::string>& folders);
