#pragma once

#include "_common.h"

#include <string>

// The project that the windows work on: its data folder, name and file, the record held
// in memory and the handle of the project file, with the ways the windows read and write
// that file.

// The main window owns the one current project and hands it to the Layout window, which
// hands it on to the Cut List window. The windows are modal over each other, so only one
// of them works on it at a time. Every file step raises InOutError.
class CurrentProject {
public:
    std::string COM_PATH;     // the data folder
    std::string COM_PRJNAME;  // the project picked
    std::string COM_PRJFILE;  // the file of the project picked
    COM_BINREC COM_BINDATA{}; // the last record read, or the last blank record made
    BinFile COM_BINFILE;      // the handle of the project file

    // Whether the project file is open: the handle alone knows.
    bool FILEISOPEN() const { return COM_BINFILE.isOpen(); }

    // Picks project `name`, whose file is `file`.
    void Pick(const std::string& name, const std::string& file);

    // Creates the project file at `path` holding the blank record: bind, create, write,
    // close. Once the file is complete the blank record is the one in memory. False,
    // touching nothing, when a file of that name is already there; on failure leaves no
    // file behind.
    bool CreateProjectFile(const std::string& path);

    // Opens the picked project's file and reads its record, leaving the file open at
    // record 0. On failure the file is released and the record keeps what it held.
    void OpenProjectFile();

    // Writes the record over record 0 of the open file, which stays open at record 0.
    void SaveRecord();

    // Writes the record over record 0 and closes the file. A close that failed has
    // released the file; calling this again opens it once more.
    void WriteAndClose();
};
