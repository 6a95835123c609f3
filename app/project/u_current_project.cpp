/*
 * Carries out the project's file steps on its one BinFile handle and keeps in record_ and saved_
 * how the record in memory stands against the file.
 */
#include "u_current_project.h"

#include "u_main_projects.h"

void CurrentProject::Pick(const std::string& name, const std::string& file) {
    COM_PRJNAME = name;
    COM_PRJFILE = file;
    record_ = RecordState::Unread;
}

bool CurrentProject::CreateProjectFile(const std::string& path) {
    COM_BINFILE.bind(path);
    if (!COM_BINFILE.create())
        return false;
    // The blank record keeps the unused bytes of the one in memory, as it would in place.
    COM_BINREC blank = COM_BINDATA;
    BlankRecord(blank);
    try {
        COM_BINFILE.write(blank);
        COM_BINFILE.close();
    } catch (...) {
        COM_BINFILE.abandon();
        DeleteProjectFile(path);
        throw;
    }
    // The record in memory changes only once the file is complete, so a failed create leaves it as
    // it was.
    COM_BINDATA = blank;
    saved_ = true;
    return true;
}

void CurrentProject::OpenProjectFile() {
    // Set before the file is touched, so that any failure below leaves the record Unreadable.
    record_ = RecordState::Unreadable;
    COM_BINFILE.bind(COM_PRJFILE);
    COM_BINFILE.open();
    try {
        COM_BINFILE.seek(0);
        COM_BINFILE.read(COM_BINDATA);
        COM_BINFILE.seek(0);
    } catch (...) {
        COM_BINFILE.abandon();
        throw;
    }
    record_ = RecordState::Held;
    saved_ = true;
}

void CurrentProject::SaveRecord() {
    COM_BINFILE.seek(0);
    COM_BINFILE.write(COM_BINDATA);
    COM_BINFILE.seek(0);
    saved_ = true;
}

void CurrentProject::WriteAndClose() {
    // After a failed close the handle is released, so the file is opened again before writing.
    if (!FILEISOPEN()) {
        COM_BINFILE.bind(COM_PRJFILE);
        COM_BINFILE.open();
    }
    COM_BINFILE.seek(0);
    COM_BINFILE.write(COM_BINDATA);
    COM_BINFILE.close();
    saved_ = true;
    record_ = RecordState::Unread;
}
