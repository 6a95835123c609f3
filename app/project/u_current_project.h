#pragma once

#include "_common.h"

#include <string>

// The project that the windows work on: its data folder, name and file, the record held
// in memory and the handle of the project file, with the ways the windows read and write
// that file.

// Where the record in memory stands against the project's file: not read since the project
// was picked or its file closed, read and held while the file is open (so that closing the
// file writes it back), or unreadable (so that nothing is written over a file that was not
// read).
enum class RecordState { Unread, Held, Unreadable };

// The main window owns the one current project and hands it to the Layout window, which
// hands it on to the Cut List window. The windows are modal over each other, so only one
// of them works on it at a time; each asks the project where its record stands and keeps
// no copy of it. Every file step raises InOutError.
class CurrentProject {
public:
    std::string COM_PATH;     // the data folder
    std::string COM_PRJNAME;  // the project picked
    std::string COM_PRJFILE;  // the file of the project picked
    COM_BINREC COM_BINDATA{}; // the last record read, or the last blank record made
    BinFile COM_BINFILE;      // the handle of the project file

    // Whether the project file is open: the handle alone knows.
    bool FILEISOPEN() const { return COM_BINFILE.isOpen(); }

    // Where the record stands against the file.
    RecordState Record() const { return record_; }

    // Whether the record in memory has been written to the file since a window last
    // changed it (or began a piece of work on it that closing must write back).
    bool Saved() const { return saved_; }
    void MarkUnsaved() { saved_ = false; }

    // Picks project `name`, whose file is `file`; its record is not read yet.
    void Pick(const std::string& name, const std::string& file);

    // Creates the project file at `path` holding the blank record: bind, create, write,
    // close. Once the file is complete the blank record is the one in memory. False,
    // touching nothing, when a file of that name is already there; on failure leaves no
    // file behind.
    bool CreateProjectFile(const std::string& path);

    // Opens the picked project's file and reads its record, leaving the file open at
    // record 0 and the record held and saved. On failure the file is released, the record
    // keeps what it held and is unreadable.
    void OpenProjectFile();

    // Writes the record over record 0 of the open file, which stays open at record 0; the
    // record is then saved.
    void SaveRecord();

    // Writes the record over record 0 and closes the file; the record is then saved and
    // no longer held, so that the next window on the project reads it again. A close that
    // failed has released the file and leaves the record held; calling this again opens
    // the file once more.
    void WriteAndClose();

private:
    RecordState record_ = RecordState::Unread;
    bool saved_ = false;
};
