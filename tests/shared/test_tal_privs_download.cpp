/*
 * Tests the update check and the installer download against a local HTTPS server whose certificate
 * the suite adds as an extra trusted authority. SetUp points URL_PFX at that server and
 * UPDATE_PUBLIC_KEY at the test signer's key. It also names the application after the running
 * test, and UseApp renames it and sets the running version. Check calls InitAll and then
 * FindUpdate, leaving the update query in `query` and, for a newer release, the installer query in
 * `installer`, which ExecUpdate then downloads and checks. A ReportCapture made before the step
 * under test collects the lines logged and the boxes shown.
 */
#include "isolated_env.h"
#include "local_https_server.h"
#include "report_capture.h"
#include "tal_ctrls.h"
#include "tal_files.h"
#include "tal_http.h"
#include "tal_privs.h"
#include "tal_sys.h"
#include "test_signing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The two messages a failed check reports, both in its warning box and in the lines it logs.
const std::string FETCH_FAILED = "Unable to Fetch Version Control Info";
const std::string UNPROCESSABLE = "Unable to process Downloaded Version Control Info";

// The box expected for a failure; boxes are compared whole, so kind, title and the appended
// ErrIgnore text must all match.
ShownBox PossibleBug(const std::string& message) {
    return {BoxKind::Warning, "Possible Bug?", message + std::string(ErrIgnore)};
}

// A refused information file logs its message twice before the line that says why, as the OneLine
// and Traversal cases expect.
std::vector<std::string> Twice(const std::string& line) {
    return {line, line};
}

// The update check against a local HTTPS server that stands in for the maker's host.
// Every check is made for an application name of its own, so each has its own files.
class UpdateCheck : public testing::Test {
protected:
    // One server serves the whole suite, and its certificate file is added as an extra trusted
    // authority, so a second server made in a test, whose certificate is not added, cannot be
    // fetched from.
    static void SetUpTestSuite() {
        server = std::make_unique<LocalHttpsServer>(FreshFolder("update-server"));
        SetExtraTrustedCaFile(server->CertificateFile());
    }
    // The trust is withdrawn before the server goes, in the reverse order of SetUpTestSuite, so no
    // later suite trusts this certificate.
    static void TearDownTestSuite() {
        SetExtraTrustedCaFile("");
        server.reset();
    }
    void SetUp() override {
        URL_PFX = server->Address();
        UPDATE_PUBLIC_KEY = signer.PublicKeyBase64();
        UseApp(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Drops the version lambda, so no test sees the running version set by one before it.
    void TearDown() override { SetVersionSource(nullptr); }

    // The lambda captures `runningVersion` by value, so the source stays good after the caller's
    // string is gone; a test may call this again to check for a second application under its own
    // name.
    void UseApp(const std::string& name, const std::string& runningVersion = "4.26.0206.1929") {
        app = name;
        SetAppName(app);
        SetVersionSource([runningVersion] { return runningVersion; });
    }

    // Where the published files of the application live on the server.
    std::string Published(const std::string& file) const { return app + URL_SFX + file; }

    // The information file is named after the application;
    // ANewerReleaseLeavesWhatTheInstallerNeeds shows it is fetched from the prefix, the
    // application, /refs/heads/main/ and that name.
    void PublishInfo(const std::string& content) {
        server->Publish(Published(app + ".txt"), content);
    }

    // Publishes an installer and the information file that announces it, signed by
    // `signer`, with the version 4.27.0.0.
    void PublishRelease(const std::string& installer, const std::string& signature) {
        // The installer goes up first and the information after it, one CR LF line each for
        // version, installer name and signature.
        server->Publish(Published("setup.exe"), installer);
        PublishInfo("4.27.0.0\r\nsetup.exe\r\n" + signature + "\r\n");
    }

    // The maker's signature of the release 4.27.0.0 of this application with `installer`
    // as setup.exe.
    std::string Signed(const std::string& installer) const {
        // The signature binds application, version, installer name and bytes together; the refusal
        // tests change each of them in turn.
        return signer.SignRelease(app, "4.27.0.0", "setup.exe", installer);
    }

    // Runs the check; a newer release leaves the query of its installer in `installer`.
    bool Check(bool userAsked = false) {
        // gtest's ASSERT macros work only in functions returning void, hence EXPECT_TRUE; a
        // missing query leaves `installer` empty and the check false.
        query = InitAll(&caption);
        EXPECT_TRUE(query);
        installer = query ? FindUpdate(*query, &caption, userAsked) : std::nullopt;
        return installer.has_value();
    }

    // Static, so every test shares it; set in SetUpTestSuite and defined below the class.
    static std::unique_ptr<LocalHttpsServer> server;
    TestSigner signer;
    std::string app;
    // Passed to the check; the table test sets it to "stale" beforehand to see whether the check
    // writes it.
    std::string caption;
    // Kept between Check and the later steps: ExecUpdate takes *installer, and tests read the work
    // folder from *query.
    std::optional<UpdateQuery> query;
    std::optional<InstallerQuery> installer;
};

std::unique_ptr<LocalHttpsServer> UpdateCheck::server;

// The length is given, so the zero bytes after MZ are kept: 15 bytes with zeros and CR LF, then
// 300,000 'i', 300,015 in all, compared byte for byte after download.
const std::string INSTALLER = std::string("MZ\0\0installer\r\n", 15) + std::string(300'000, 'i');

} // namespace

// Each case publishes an information file or lets the server answer with a bare status, checks
// once, and compares result, caption, boxes and log with the table.
TEST_F(UpdateCheck, OutcomesOfPublishedFiles) {
    struct Case {
        std::string name;
        std::optional<std::string> info; // nothing: answered by `status`
        int status;
        std::string running;
        bool userAsked;
        bool newer;
        std::string caption;
        std::string failure; // the "Possible Bug?" message, if any
        std::vector<std::string> log;
        std::string why; // in the line logged after `log`, if any
    };
    const std::vector<std::string> none;
    // A failed fetch logs these two lines and then one naming the address and the status.
    const std::vector<std::string> fetchFailed = {"tal_privs FindUpdate " + FETCH_FAILED,
                                                  "tal_privs FindUpdate SimpleGet.URL failure: " +
                                                      FETCH_FAILED};
    // Versions compare field by field as numbers: 4.26.206.1929 equals the running 4.26.0206.1929,
    // 4.9 is older than 4.10, and 12345 is newer than 9999. Lines may end in CR LF, LF or CR
    // alone. The caption stays empty unless the user asked or a newer release is found, and the
    // three-field 4.27.0 is not taken as newer.
    const Case cases[] = {
        {"Current", "4.26.206.1929\r\nsetup.exe\r\n", 0, "4.26.0206.1929", false, false, "", "",
         none, ""},
        {"CurrentAsked", "4.26.206.1929\nsetup.exe", 0, "4.26.0206.1929", true, false, MENU_CURRENT,
         "", none, ""},
        {"Newer", "4.27.0.0\rsetup.exe\r", 0, "4.26.0206.1929", false, true, MENU_UPDATE, "", none,
         ""},
        {"NewerAsked", "4.27.0.0\r\nsetup.exe", 0, "4.26.0206.1929", true, true, MENU_UPDATE, "",
         none, ""},
        {"Older", "4.26.206.1928\r\nsetup.exe", 0, "4.26.0206.1929", true, false, MENU_CURRENT, "",
         none, ""},
        {"NineAgainstTen", "4.9.0.0\r\nsetup.exe", 0, "4.10.0000.0000", false, false, "", "", none,
         ""},
        {"WideField", "1.0.12345.0\r\nsetup.exe", 0, "1.0.9999.0000", false, true, MENU_UPDATE, "",
         none, ""},
        {"ThreeFields", "4.27.0\r\nsetup.exe", 0, "4.26.0206.1929", true, false, "", "", none, ""},
        {"OneLine", "4.27.0.0\r\n", 0, "4.26.0206.1929", false, false, "", UNPROCESSABLE,
         Twice("tal_privs FindUpdate " + UNPROCESSABLE),
         "tal_privs FindUpdate The update information has 1 line(s)"},
        {"Traversal", "4.27.0.0\r\n../../evil.exe", 0, "4.26.0206.1929", false, false, "",
         UNPROCESSABLE, Twice("tal_privs FindUpdate " + UNPROCESSABLE),
         "tal_privs FindUpdate The installer's name in the update information is not"},
        {"Missing", std::nullopt, 404, "4.26.0206.1929", false, false, "", FETCH_FAILED,
         fetchFailed, "/Missing.txt with status 404"},
        {"NoContent", std::nullopt, 204, "4.26.0206.1929", false, false, "", FETCH_FAILED,
         fetchFailed, "/NoContent.txt with status 204"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is the application name, so no case reads the files of another.
        UseApp(c.name, c.running);
        // With no information and status 404, nothing is published and the server answers 404 by
        // itself; any other status has to be set.
        if (c.info)
            PublishInfo(*c.info);
        else if (c.status != 404)
            server->AnswerWith(Published(app + ".txt"), c.status);
        ReportCapture report;
        // Even an empty expected caption then proves the check wrote it.
        caption = "stale";
        EXPECT_EQ(Check(c.userAsked), c.newer);
        EXPECT_EQ(caption, c.caption);
        std::vector<ShownBox> boxes;
        if (!c.failure.empty())
            boxes.push_back(PossibleBug(c.failure));
        EXPECT_EQ(report.Boxes(), boxes);
        std::vector<std::string> log = report.LogLines();
        // ASSERT, so that the slice taken next cannot run past the end of the log.
        ASSERT_EQ(log.size(), c.log.size() + (c.why.empty() ? 0 : 1));
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + c.log.size()), c.log);
        // The last line also holds the address or other detail, so only the part in `why` is
        // sought.
        if (!c.why.empty())
            EXPECT_NE(log.back().find(c.why), std::string::npos) << log.back();
    }
}

// The log says why a download was refused, and names its address without what may be
// secret in it: a password before the host, a query after the path.
TEST_F(UpdateCheck, ARefusedDownloadIsLoggedWithoutTheSecretsOfItsAddress) {
    const std::string address = server->Address(); // https://127.0.0.1:port/
    const std::string withPassword = "https://reader:hunter2@" + address.substr(8);
    // In the second prefix the check appends the application path after "y=", so the secret stands
    // in the query string.
    for (const std::string& prefix : {withPassword, address + "x/?key=hunter2&y="}) {
        SCOPED_TRACE(prefix);
        URL_PFX = prefix;
        ReportCapture report;
        EXPECT_FALSE(Check());
        std::vector<std::string> log = report.LogLines();
        // Two FETCH_FAILED lines, then a third that must name the host and status yet leave out
        // the password and the query.
        ASSERT_EQ(log.size(), 3u);
        EXPECT_NE(log[2].find("with status 404"), std::string::npos) << log[2];
        EXPECT_NE(log[2].find("127.0.0.1"), std::string::npos) << log[2];
        EXPECT_EQ(log[2].find("hunter2"), std::string::npos) << log[2];
    }
}

// Its certificate was never added as trusted, and the failure is reported like a missing file: the
// same box and the same first two lines.
TEST_F(UpdateCheck, AServerOfAnUnknownAuthorityCannotBeFetched) {
    LocalHttpsServer stranger(FreshFolder("update-stranger"));
    stranger.Publish(Published(app + ".txt"), "4.27.0.0\r\nsetup.exe\r\n");
    URL_PFX = stranger.Address();
    ReportCapture report;
    EXPECT_FALSE(Check());
    EXPECT_EQ(caption, "");
    EXPECT_EQ(report.Boxes(), std::vector<ShownBox>{PossibleBug(FETCH_FAILED)});
    std::vector<std::string> log = report.LogLines();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "tal_privs FindUpdate " + FETCH_FAILED);
    EXPECT_EQ(log[1], "tal_privs FindUpdate SimpleGet.URL failure: " + FETCH_FAILED);
    // The client's own words for the certificate it could not verify.
    EXPECT_NE(log[2].find("tal_privs FindUpdate Unable to download https://"), std::string::npos)
        << log[2];
}

// After the check the information file is not left in the work folder, yet FetchUpdateInfo fetches
// it again and parses it to what the installer query holds.
TEST_F(UpdateCheck, ANewerReleaseLeavesWhatTheInstallerNeeds) {
    PublishRelease(INSTALLER, Signed(INSTALLER));
    ASSERT_TRUE(Check());
    EXPECT_EQ(query->url, server->Address() + app + "/refs/heads/main/" + app + ".txt");
    EXPECT_EQ(query->infoFile, query->workFolder + app + ".txt");
    EXPECT_FALSE(fs::exists(query->infoFile));
    UpdateFindings findings = FetchUpdateInfo(*query);
    EXPECT_EQ(findings.version, (VersionNumbers{4, 27, 0, 0}));
    EXPECT_EQ(findings.installer, "setup.exe");
    EXPECT_EQ(findings.signature, Signed(INSTALLER));
    EXPECT_EQ(installer->release.version, "4.27.0.0");
    EXPECT_EQ(installer->release.installerName, "setup.exe");
    EXPECT_EQ(installer->signature, Signed(INSTALLER));
}

// The installer's address is the information file's folder with its own name, and it is saved in
// the same work folder with the owner's execute bit set; success logs nothing and shows no box.
TEST_F(UpdateCheck, ASignedInstallerIsFetchedFromTheSameFolderAndMadeExecutable) {
    PublishRelease(INSTALLER, Signed(INSTALLER));
    ASSERT_TRUE(Check());
    ReportCapture report;
    ASSERT_TRUE(ExecUpdate(*installer));
    EXPECT_EQ(installer->url, server->Address() + app + "/refs/heads/main/setup.exe");
    EXPECT_EQ(installer->path, query->workFolder + "setup.exe");
    EXPECT_TRUE(ReadWholeFile(installer->path) == INSTALLER);
    EXPECT_NE(fs::status(installer->path).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_TRUE(report.LogLines().empty());
    EXPECT_TRUE(report.Boxes().empty());
}

// A second check for another application, whose release is unsigned, must leave the first
// installer query intact: it still names its own folder and bytes.
TEST_F(UpdateCheck, AnOfferedInstallerIsUnchangedByLaterChecks) {
    PublishRelease(INSTALLER, Signed(INSTALLER));
    ASSERT_TRUE(Check());
    const InstallerQuery offered = *installer;
    const std::string offeredFolder = query->workFolder;
    UseApp("LaterCheck");
    server->Publish(Published("setup.exe"), "another installer");
    PublishInfo("4.28.0.0\r\nsetup.exe\r\n");
    ReportCapture report;
    EXPECT_TRUE(Check());
    EXPECT_FALSE(ExecUpdate(*installer)); // unsigned
    ASSERT_TRUE(ExecUpdate(offered));
    EXPECT_EQ(offered.path, offeredFolder + "setup.exe");
    EXPECT_TRUE(ReadWholeFile(offered.path) == INSTALLER);
}

// Each signature fails for one reason: none, other bytes, another key, another version,
// application or installer name, the bytes signed alone, or text that is no signature.
TEST_F(UpdateCheck, AnInstallerWithoutTheMakersSignatureIsDeleted) {
    TestSigner stranger;
    const std::pair<std::string, std::string> signatures[] = {
        {"Unsigned", ""},
        {"OtherBytes", Signed(INSTALLER + "tampered")},
        {"OtherSigner", stranger.SignRelease(app, "4.27.0.0", "setup.exe", INSTALLER)},
        {"OlderRelease", signer.SignRelease(app, "4.26.0.0", "setup.exe", INSTALLER)},
        {"OtherApplication", signer.SignRelease("Drawer", "4.27.0.0", "setup.exe", INSTALLER)},
        {"OtherInstallerName", signer.SignRelease(app, "4.27.0.0", "old-setup.exe", INSTALLER)},
        {"BytesAlone", signer.Sign(INSTALLER)},
        {"Garbled", "not a signature"},
    };
    for (const auto& [name, signature] : signatures) {
        SCOPED_TRACE(name);
        UseApp("Refused" + name);
        PublishRelease(INSTALLER, signature);
        // The check succeeds whatever the signature says; only ExecUpdate refuses.
        ASSERT_TRUE(Check());
        ReportCapture report;
        EXPECT_FALSE(ExecUpdate(*installer));
        EXPECT_FALSE(fs::exists(installer->path));
        std::vector<std::string> log = report.LogLines();
        ASSERT_EQ(log.size(), 1u);
        // rfind from position 0 tests that the line starts with the prefix.
        EXPECT_EQ(log[0].rfind("tal_privs ExecUpdate Installer signature check failed: ", 0), 0u)
            << log[0];
        EXPECT_TRUE(report.Boxes().empty());
    }
}

// Only the information is published, so the installer download gets 404, and the one line logged
// names the installer's own address.
TEST_F(UpdateCheck, AMissingInstallerIsLoggedWithTheServersAnswer) {
    PublishInfo("4.27.0.0\r\nsetup.exe\r\n" + Signed(INSTALLER) + "\r\n");
    ASSERT_TRUE(Check());
    ReportCapture report;
    EXPECT_FALSE(ExecUpdate(*installer));
    EXPECT_FALSE(fs::exists(installer->path));
    EXPECT_EQ(report.LogLines(),
              std::vector<std::string>{"tal_privs ExecUpdate Installer download failed: The "
                                       "server answered " +
                                       installer->url + " with status 404"});
    EXPECT_TRUE(report.Boxes().empty());
}

// The name is changed after the check, so ExecUpdate alone must refuse it, logging one line.
TEST_F(UpdateCheck, AnInstallerNameOutsideTheFolderIsRefusedAndLogged) {
    PublishRelease(INSTALLER, Signed(INSTALLER));
    ASSERT_TRUE(Check());
    InstallerQuery planted = *installer;
    planted.release.installerName = "../setup.exe";
    ReportCapture report;
    EXPECT_FALSE(ExecUpdate(planted));
    EXPECT_EQ(report.LogLines(),
              std::vector<std::string>{"tal_privs ExecUpdate The installer's name is not the name "
                                       "of a file in the download folder"});
}

// The release is made with the maker's script and a fresh ed25519 key from openssl; the script
// prints the public key and the signed information file.
TEST_F(UpdateCheck, TheMakersReleaseScriptMakesAnAcceptedRelease) {
    std::string folder = FreshFolder("release");
    std::string key = folder + "/maker.pem";
    std::string installerFile = folder + "/Shelf-Setup-4.27.exe";
    WriteFileAtomically(installerFile, INSTALLER);
    RunCommand(std::string(TEST_OPENSSL) + " genpkey -algorithm ed25519 -out " + ShellQuoted(key));
    RunCommand(ShellQuoted(TEST_SIGN_INSTALLER) + " public-key " + ShellQuoted(key) + " > " +
               ShellQuoted(folder + "/public.txt"));
    RunCommand(ShellQuoted(TEST_SIGN_INSTALLER) + " info " + ShellQuoted(key) + " " +
               ShellQuoted(app) + " 4.27.00.0 " + ShellQuoted(installerFile) + " > " +
               ShellQuoted(folder + "/info.txt"));
    UPDATE_PUBLIC_KEY = *ReadWholeFile(folder + "/public.txt");
    UPDATE_PUBLIC_KEY.pop_back(); // the line end
    server->Publish(Published("Shelf-Setup-4.27.exe"), INSTALLER);
    PublishInfo(*ReadWholeFile(folder + "/info.txt"));
    EXPECT_EQ(ReadWholeFile(folder + "/info.txt").value().rfind("4.27.0.0\r\n", 0), 0u);
    ASSERT_TRUE(Check());
    EXPECT_TRUE(ExecUpdate(*installer));
    EXPECT_TRUE(ReadWholeFile(installer->path) == INSTALLER);
    // The same signed release published for another application is refused.
    std::string info = *ReadWholeFile(folder + "/info.txt");
    // The same information published under Drawer passes the check, but its signature names the
    // first application.
    UseApp("Drawer");
    server->Publish(Published("Shelf-Setup-4.27.exe"), INSTALLER);
    PublishInfo(info);
    ASSERT_TRUE(Check());
    EXPECT_FALSE(ExecUpdate(*installer));
}

// Links to an outside file are planted where a second check and download write the information and
// the installer; both must replace the links and leave that file as it was.
TEST_F(UpdateCheck, ALinkPlantedInTheWorkFolderIsNotFollowed) {
    PublishRelease(INSTALLER, Signed(INSTALLER));
    ASSERT_TRUE(Check());
    std::string victim = FreshFolder("victim") + "/precious.txt";
    WriteFileAtomically(victim, "the victim's own words");
    fs::create_symlink(victim, query->workFolder + app + ".txt");
    fs::create_symlink(victim, query->workFolder + "setup.exe");
    ASSERT_TRUE(Check());
    ASSERT_TRUE(ExecUpdate(*installer));
    EXPECT_TRUE(ReadWholeFile(installer->path) == INSTALLER);
    EXPECT_EQ(ReadWholeFile(victim), "the victim's own words");
}

// After root gives the work folder to another owner, ExecUpdate refuses it with one line and
// leaves the planted file, and a later check fails with its own box.
TEST_F(UpdateCheck, AWorkFolderOfAnotherUserIsRefusedAndLeftAlone) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    PublishRelease(INSTALLER, Signed(INSTALLER));
    ASSERT_TRUE(Check());
    std::string planted = query->workFolder + "setup.exe";
    WriteFileAtomically(planted, "planted");
    ASSERT_EQ(chown(query->workFolder.c_str(), 12345, 12345), 0);
    ReportCapture report;
    EXPECT_FALSE(ExecUpdate(*installer));
    EXPECT_EQ(ReadWholeFile(planted), "planted");
    ASSERT_EQ(report.LogLines().size(), 1u);
    EXPECT_NE(report.LogLines()[0].find("belongs to another user"), std::string::npos);
    EXPECT_FALSE(Check());
    EXPECT_EQ(report.Boxes().back(), PossibleBug("Unable to allocate Temp Folder"));
    EXPECT_EQ(ReadWholeFile(planted), "planted");
}
