/*
 * Checks how a project's name becomes the path of its file and how a path gives back the name. It
 * also checks that ReadProjectRecord decodes the first record of a file, and raises InOutError
 * when the file is too short to hold one or is not there.
 */
#include "cutlist_example.h"
#include "isolated_env.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_os.h"
#include "u_packet_source.h"

#include <gtest/gtest.h>

TEST(PacketSource, ProjectNamesAndPaths) {
    const std::string folder = "data";
    const std::string sep(1, tal_os::PathSeparator());
    // A bare name goes into the folder with .dat added. A name that already ends in .dat, in any
    // case, or that holds a slash is taken as the path as it stands.
    EXPECT_EQ(ProjectPathOf("Garage", folder), "data" + sep + "Garage.dat");
    EXPECT_EQ(ProjectPathOf("Garage.DAT", folder), "Garage.DAT");
    EXPECT_EQ(ProjectPathOf("some/where/Shed", folder), "some/where/Shed");
    EXPECT_EQ(ProjectNameOf("some/where/Shed.dat"), "Shed");
    EXPECT_EQ(ProjectNameOf("Shed.Dat"), "Shed");
    EXPECT_EQ(ProjectNameOf("Shed"), "Shed");
}

TEST(PacketSource, ReadsRecordZeroAndRefusesWhatIsNoProject) {
    std::string folder = FreshFolder("packet_source");
    std::string path = folder + "/p.dat";
    COM_BINREC record{};
    BlankRecord(record);
    record.COM_BINVALS = ExamplePlan();
    RecordBytes bytes = EncodeRecord(record);
    std::string content(bytes.begin(), bytes.end());
    // Bytes that follow the first record do not stop the read.
    WriteFileAtomically(path, content + "second record kept");
    EXPECT_EQ(ReadProjectRecord(path).COM_BINVALS, ExamplePlan());

    WriteFileAtomically(path, content.substr(0, 519));
    EXPECT_THROW(ReadProjectRecord(path), InOutError);
    EXPECT_THROW(ReadProjectRecord(folder + "/missing.dat"), InOutError);
}
