/*
 * Checks CurrentProject as the windows use it. Pick chooses a project and its file, after which
 * OpenProjectFile reads record zero into COM_BINDATA. SaveRecord writes it back and keeps the file
 * open, while WriteAndClose writes and closes. Record() reports whether the record is Unread, Held
 * or Unreadable, and Saved() reports whether it has been written since MarkUnsaved. The tests also
 * check that CreateProjectFile never overwrites an existing file, and that each failure leaves no
 * partial file and no change to the record in memory.
 */
#include "_common.h"
#include "isolated_env.h"
#include "small_disk.h"
#include "tal_except.h"
#include "tal_files.h"
#include "u_current_project.h"
#include "u_main_projects.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const COM_BINREC& record) {
    RecordBytes bytes = EncodeRecord(record);
    return {bytes.begin(), bytes.end()};
}

// A record with a bin and a material long enough to leave bytes behind a shorter one.
COM_BINREC Planned() {
    COM_BINREC record{};
    record.COM_BINVALS[2][0] = 12;
    record.COM_BINMAT.assign("Baltic birch plywood");
    return record;
}

// A project picked in a fresh data folder whose file holds `content`.
void PickWithFile(CurrentProject& project, const std::string& folder, const std::string& content) {
    // The data folder is set before Pick, and the content goes to the COM_PRJFILE that Pick
    // stored, so the file is written only after picking.
    project.COM_PATH = FreshFolder(folder);
    project.Pick("garage", ProjectFilePath(project.COM_PATH, "garage"));
    WriteFileAtomically(project.COM_PRJFILE, content);
}

} // namespace

TEST(CurrentProjectCreate, WritesTheBlankRecordAndDeleteRemovesIt) {
    std::string path = ProjectFilePath(FreshFolder("create"), "garage");
    CurrentProject project;
    // Creating writes exactly one record and leaves no file open. A second delete of the same path
    // reports false.
    EXPECT_TRUE(project.CreateProjectFile(path));
    EXPECT_EQ(fs::file_size(path), COM_RECSIZE);
    EXPECT_FALSE(project.FILEISOPEN());
    EXPECT_TRUE(DeleteProjectFile(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(DeleteProjectFile(path));
}

TEST(CurrentProjectCreate, NeverReplacesAProject) {
    // Whether or not the folder could be listed, the file of that name is kept.
    std::string path = ProjectFilePath(FreshFolder("exclusive"), "garage");
    WriteFileAtomically(path, "the user's plan");
    CurrentProject project;
    project.COM_BINDATA = Planned();
    // Creation reports false rather than raising. Both the file and the record in memory keep what
    // they held.
    EXPECT_FALSE(project.CreateProjectFile(path));
    EXPECT_EQ(ReadWholeFile(path), "the user's plan");
    EXPECT_FALSE(project.FILEISOPEN());
    EXPECT_EQ(Bytes(project.COM_BINDATA), Bytes(Planned()));
}

TEST(CurrentProjectCreate, InAVanishedFolderRaisesAndLeavesNoFile) {
    std::string folder = FreshFolder("vanished");
    // The folder is gone, so creating a file in it must fail.
    fs::remove(folder);
    std::string path = ProjectFilePath(folder, "garage");
    CurrentProject project;
    EXPECT_THROW(project.CreateProjectFile(path), InOutError);
    EXPECT_FALSE(fs::exists(path));
}

TEST(CurrentProjectCreate, TheBlankRecordKeepsTheBytesBehindTheTextsAndStaysInMemory) {
    // As when a project was read before: the new file holds its bytes behind "?".
    CurrentProject project;
    project.COM_BINDATA = Planned();
    std::string path = ProjectFilePath(FreshFolder("leftover"), "garage");
    ASSERT_TRUE(project.CreateProjectFile(path));
    // BlankRecord keeps the bytes that lie past each text's new length, so the expected file is
    // the planned record blanked, not a fresh blank record.
    COM_BINREC blank = Planned();
    BlankRecord(blank);
    EXPECT_EQ(ReadWholeFile(path), Bytes(blank));
    EXPECT_EQ(Bytes(project.COM_BINDATA), Bytes(blank));
}

TEST(CurrentProjectCreate, AFailedWriteLeavesTheRecordInMemoryAndNoFile) {
    std::string folder = FreshFolder("full-disk");
    // A small file system mounted on the folder and then filled, so that creating the file fails
    // on the write.
    SmallDisk disk(folder);
    if (!disk.Mounted())
        GTEST_SKIP() << "Mounting a small file system needs root on Linux; nothing else fails "
                        "a write by root.";
    disk.Fill();
    CurrentProject project;
    project.COM_BINDATA = Planned();
    std::string path = ProjectFilePath(folder, "garage");
    EXPECT_THROW(project.CreateProjectFile(path), InOutError);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(project.FILEISOPEN());
    EXPECT_EQ(Bytes(project.COM_BINDATA), Bytes(Planned()));
}

TEST(CurrentProjectFile, OpenSaveAndCloseWorkOnRecordZeroOnly) {
    // A second record of a fixed byte, which every save and close must leave in place after record
    // zero.
    std::string second(COM_RECSIZE, '\x5A');
    CurrentProject project;
    PickWithFile(project, "open", Bytes(Planned()) + second);
    project.OpenProjectFile();
    EXPECT_TRUE(project.FILEISOPEN());
    EXPECT_EQ(Bytes(project.COM_BINDATA), Bytes(Planned()));

    project.COM_BINDATA.COM_BINVALS[0][0] = 6;
    project.SaveRecord();
    EXPECT_TRUE(project.FILEISOPEN());
    // SaveRecord writes record zero only and keeps the file open for further saves.
    EXPECT_EQ(ReadWholeFile(project.COM_PRJFILE), Bytes(project.COM_BINDATA) + second);

    project.COM_BINDATA.COM_BINVALS[0][1] = 4;
    project.WriteAndClose();
    EXPECT_FALSE(project.FILEISOPEN());
    EXPECT_EQ(ReadWholeFile(project.COM_PRJFILE), Bytes(project.COM_BINDATA) + second);
}

TEST(CurrentProjectFile, AFileShorterThanARecordIsReleasedAndTheRecordKept) {
    CurrentProject project;
    project.COM_BINDATA = Planned();
    PickWithFile(project, "short", std::string(100, '\x01'));
    // The open fails on the short read. The file is released and COM_BINDATA keeps the planned
    // record.
    EXPECT_THROW(project.OpenProjectFile(), InOutError);
    EXPECT_FALSE(project.FILEISOPEN());
    EXPECT_EQ(Bytes(project.COM_BINDATA), Bytes(Planned()));
}

TEST(CurrentProjectFile, WritingAfterAFailedCloseOpensTheFileAgain) {
    CurrentProject project;
    PickWithFile(project, "retry", Bytes(COM_BINREC{}));
    project.OpenProjectFile();
    project.COM_BINFILE.abandon(); // as a close that failed leaves it
    project.COM_BINDATA = Planned();
    // The handle was let go without a close, so WriteAndClose must open the file again before it
    // writes.
    project.WriteAndClose();
    EXPECT_FALSE(project.FILEISOPEN());
    EXPECT_EQ(ReadWholeFile(project.COM_PRJFILE), Bytes(Planned()));
}

// The project alone knows where its record stands, whichever window asks: each step on the
// file leaves the state that the next window must find.
TEST(CurrentProjectState, EachStepOnTheFileLeavesWhereTheRecordStands) {
    CurrentProject project;
    PickWithFile(project, "state", Bytes(Planned()));
    // Picking alone reads nothing, so the record starts Unread.
    EXPECT_EQ(project.Record(), RecordState::Unread);

    project.OpenProjectFile();
    EXPECT_EQ(project.Record(), RecordState::Held);
    EXPECT_TRUE(project.Saved());

    project.COM_BINDATA.COM_BINVALS[0][0] = 6;
    project.MarkUnsaved();
    EXPECT_FALSE(project.Saved());
    project.SaveRecord();
    EXPECT_TRUE(project.Saved());
    EXPECT_EQ(project.Record(), RecordState::Held);

    project.MarkUnsaved();
    // WriteAndClose leaves the record Saved yet Unread, so that whichever window comes next reads
    // the file again.
    project.WriteAndClose();
    EXPECT_TRUE(project.Saved());
    // The next window on the project reads the file again.
    EXPECT_EQ(project.Record(), RecordState::Unread);
    project.OpenProjectFile();
    EXPECT_EQ(project.COM_BINDATA.COM_BINVALS[0][0], 6.0f);
    EXPECT_EQ(project.Record(), RecordState::Held);
    // The handle is closed directly, which leaves the state Held, so that the Unread below comes
    // from Pick.
    project.COM_BINFILE.close();

    project.Pick("shed", ProjectFilePath(project.COM_PATH, "shed"));
    EXPECT_EQ(project.Record(), RecordState::Unread);
}

TEST(CurrentProjectState, ARecordThatCouldNotBeReadIsUnreadableAndUnsaved) {
    const struct {
        const char* name;
        bool fileThere;
    } cases[] = {{"short", true}, {"missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentProject project;
        PickWithFile(project, c.name, std::string(100, '\x01'));
        // The missing case removes the file, so the open fails on opening rather than on reading.
        if (!c.fileThere)
            fs::remove(project.COM_PRJFILE);
        // The record is marked unsaved first, and the failed open must not make it count as saved
        // again.
        project.MarkUnsaved();
        EXPECT_THROW(project.OpenProjectFile(), InOutError);
        EXPECT_EQ(project.Record(), RecordState::Unreadable);
        EXPECT_FALSE(project.Saved());
        EXPECT_FALSE(project.FILEISOPEN());
    }
}

TEST(CurrentProjectState, AWriteThatFailsLeavesTheRecordHeldAndUnsaved) {
    CurrentProject project;
    PickWithFile(project, "held", Bytes(COM_BINREC{}));
    project.OpenProjectFile();
    project.MarkUnsaved();
    project.COM_BINFILE.abandon(); // as a close that failed leaves it, and Windows lets it go
    fs::remove(project.COM_PRJFILE);
    fs::create_directory(project.COM_PRJFILE); // no file to open again
    EXPECT_THROW(project.WriteAndClose(), InOutError);
    // The record stays Held and unsaved after the failed write, so the edit is not taken as
    // written to the file.
    EXPECT_EQ(project.Record(), RecordState::Held);
    EXPECT_FALSE(project.Saved());
}
