#include "isolated_env.h"
#include "report_capture.h"
#include "scoped_env.h"
#include "tal_ctrls.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_os.h"
#include "tal_privs.h"
#include "tal_sys.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

ShownBox PossibleBug(const std::string& message) {
    return {BoxKind::Warning, "Possible Bug?", message + std::string(ErrIgnore)};
}

// The update check of the application "Shelf", running version 4.26.0206.1929, with TMP
// pointing at a fresh folder.
class UpdateInit : public testing::Test {
protected:
    void SetUp() override { Arrange(); }
    void TearDown() override { SetVersionSource(nullptr); }

    void Arrange() {
        tmp = FreshFolder("update-init");
        tal_os::SetEnv("TMP", tmp);
        SetAppName("Shelf");
        SetVersionSource([] { return "4.26.0206.1929"; });
    }

    ScopedEnv tmpVariable{"TMP", ""}; // puts the old TMP back after the test
    std::string tmp;
};

} // namespace

TEST_F(UpdateInit, SetsTheNameTheVersionAndTheWorkFolder) {
    ReportCapture report;
    std::string caption = "stale";
    std::optional<UpdateQuery> query = InitAll(&caption);
    ASSERT_TRUE(query);
    EXPECT_EQ(caption, "");
    EXPECT_EQ(query->appName, "Shelf");
    EXPECT_EQ(query->runningVersion, (VersionNumbers{4, 26, 206, 1929}));
    const std::string sep(1, tal_os::PathSeparator());
    EXPECT_EQ(query->workFolder, tmp + sep + "Tallowmere" + sep + "Shelf" + sep);
    EXPECT_TRUE(report.Boxes().empty());
    EXPECT_TRUE(report.LogLines().empty());
}

TEST_F(UpdateInit, WithoutAVersionSourceTheProgramsOwnVersionRuns) {
    SetVersionSource(nullptr);
    std::string caption;
    std::optional<UpdateQuery> query = InitAll(&caption);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->runningVersion, ReadVersion(GetAppVersion()));
}

TEST_F(UpdateInit, AFailedStepIsShownLoggedTwiceAndStopsTheSteps) {
    struct Case {
        std::string label;
        std::function<void()> arrange;
        bool hasMenuItem;
    };
    const Case cases[] = {
        {"MenuItem initialization fault", [] {}, false},
        {"Application name is unknown", [] { SetAppName(""); }, true},
        {"Version Control calculation failed",
         [] { SetVersionSource([] { return "Version unknown"; }); }, true},
        {"TMP Environment variable not found", [] { tal_os::SetEnv("TMP", ""); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Arrange();
        ReportCapture report;
        c.arrange();
        std::string caption = "stale";
        EXPECT_FALSE(InitAll(c.hasMenuItem ? &caption : nullptr));
        EXPECT_EQ(caption, c.hasMenuItem ? "" : "stale");
        EXPECT_EQ(report.Boxes(), std::vector<ShownBox>{PossibleBug(c.label)});
        EXPECT_EQ(report.LogLines(), std::vector<std::string>(2, "tal_privs InitAll " + c.label));
    }
}

TEST_F(UpdateInit, AWorkFolderThatCannotBeMadeIsShownAndLoggedTwiceWithTheReason) {
    // A file where a folder of the path should be: no one can create the folder.
    WriteFileAtomically(tmp + "/Tallowmere", "");
    std::string caption = "stale";
    std::optional<UpdateQuery> query = InitAll(&caption);
    ASSERT_TRUE(query);
    ReportCapture report;
    EXPECT_FALSE(FindUpdate(*query, &caption, true));
    EXPECT_EQ(caption, "");
    const std::string message = "Unable to allocate Temp Folder";
    EXPECT_EQ(report.Boxes(), std::vector<ShownBox>{PossibleBug(message)});
    std::vector<std::string> log = report.LogLines();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "tal_privs FindUpdate " + message);
    EXPECT_EQ(log[1], "tal_privs FindUpdate " + message);
    EXPECT_NE(log[2].find("Tallowmere\" is not a folder"), std::string::npos) << log[2];
}

TEST(CustomErr, LogsOnceAndWarnsWithTheAdvice) {
    ReportCapture report;
    CustomErr("tal_privs", "FindUpdate", "Something broke");
    EXPECT_EQ(report.LogLines(), std::vector<std::string>{"tal_privs FindUpdate Something broke"});
    EXPECT_EQ(report.Boxes(), std::vector<ShownBox>{PossibleBug("Something broke")});
}

TEST(FmtVersion, GivesFourFieldsOfFourDigits) {
    const std::pair<std::string, std::string> cases[] = {
        {"4.26.206.1929", "0004.0026.0206.1929"}, {"4.26.0206.1929", "0004.0026.0206.1929"},
        {"0.0.0.0", "0000.0000.0000.0000"},       {"1.2.3.4.5", "0001.0002.0003.0004"},
        {"1.2.3.4.x", "0001.0002.0003.0004"},     {"12345.0.0.9999", "2345.0000.0000.9999"},
    };
    for (const auto& [version, normalised] : cases)
        EXPECT_EQ(FmtVersion(version), normalised) << version;
}

TEST(FmtVersion, RaisesOnAMissingOrNonIntegerField) {
    for (const char* version : {"4.26.206", "Version unknown", "", "4..206.1929", "4.26.206.x",
                                "4.26.206. 1", "4.26.206.1e3", "4.26.206.99999999999"})
        EXPECT_THROW(FmtVersion(version), ConvertError) << version;
}

TEST(VersionText, WritesTheFieldsWithoutLeadingZeros) {
    EXPECT_EQ(VersionText(ReadVersion("4.026.0206.1929")), "4.26.206.1929");
    EXPECT_EQ(VersionText(ReadVersion("0.0.12345.0")), "0.0.12345.0");
}

TEST(ReadVersion, OrdersFieldByFieldAsNumbers) {
    EXPECT_GT(ReadVersion("1.0.12345.0"), ReadVersion("1.0.9999.0"));
    EXPECT_GT(ReadVersion("4.10.0.0"), ReadVersion("4.9.0.0"));
    EXPECT_GT(ReadVersion("4.27.0.0"), ReadVersion("4.26.206.1929"));
    EXPECT_EQ(ReadVersion("4.26.0206.1929"), ReadVersion("4.26.206.1929"));
}

TEST(IsPlainFileName, AcceptsOnlyANameInsideTheFolder) {
    for (const char* name : {"setup.exe", "Trayloft 4.27 setup.exe", "a.b.c", ".hidden"})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../setup.exe", "a/b.exe", "a\\b.exe", "setup..exe",
                             "C:setup.exe", "set\tup.exe", "setup.exe\x7f"})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
    EXPECT_FALSE(IsPlainFileName(std::string("setup\0.exe", 10)));
}
