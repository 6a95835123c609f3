#include "isolated_env.h"
#include "local_https_server.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_http.h"
#include "tal_https_client.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// A local HTTPS server whose certificate the downloads trust.
class Download : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<LocalHttpsServer>(FreshFolder("http-server"));
        SetExtraTrustedCaFile(server->CertificateFile());
    }
    static void TearDownTestSuite() {
        SetExtraTrustedCaFile("");
        server.reset();
    }
    void SetUp() override { target = FreshFolder("http-download") + "/body"; }

    std::string DownloadedBody() { return ReadWholeFile(target).value_or("<missing>"); }

    static std::unique_ptr<LocalHttpsServer> server;
    std::string target;
};

std::unique_ptr<LocalHttpsServer> Download::server;

// Bytes of every value, several write calls long.
std::string LargeBody() {
    std::string body;
    for (int i = 0; body.size() < 3'000'000; ++i)
        body += static_cast<char>(i * 7 % 256);
    return body;
}

} // namespace

TEST_F(Download, StatusOkPutsTheWholeBodyIntoTheEmptiedFile) {
    WriteFileAtomically(target, std::string(4'000'000, 'x'));
    const std::string body = LargeBody();
    server->Publish("large.bin", body);
    DownloadToFile(server->Address() + "large.bin", target);
    EXPECT_TRUE(DownloadedBody() == body);
}

TEST_F(Download, AnyOtherStatusRaisesAndWritesNoBody) {
    server->AnswerWith("empty.txt", 204);
    server->AnswerWith("moved.txt", 301);
    server->AnswerWith("broken.txt", 500);
    const std::pair<std::string, std::string> cases[] = {
        {"missing.txt", "status 404"},
        {"empty.txt", "status 204"},
        {"moved.txt", "status 301"},
        {"broken.txt", "status 500"},
    };
    for (const auto& [path, status] : cases) {
        SCOPED_TRACE(path);
        WriteFileAtomically(target, "old content");
        try {
            DownloadToFile(server->Address() + path, target);
            ADD_FAILURE() << "no error";
        } catch (const DownloadError& error) {
            EXPECT_NE(std::string(error.what()).find(status), std::string::npos) << error.what();
        }
        EXPECT_EQ(DownloadedBody(), "");
    }
}

TEST_F(Download, AServerOfAnUnknownAuthorityIsRefused) {
    LocalHttpsServer stranger(FreshFolder("http-stranger"));
    stranger.Publish("file.txt", "secret");
    try {
        DownloadToFile(stranger.Address() + "file.txt", target);
        FAIL() << "no error";
    } catch (const DownloadError& error) {
        EXPECT_NE(std::string(error.what()).find("certificate"), std::string::npos) << error.what();
    }
    EXPECT_EQ(DownloadedBody(), "");
}

TEST_F(Download, OnlyHttpsIsSpoken) {
    server->Publish("plain.txt", "plain");
    std::string address = server->Address();
    std::string plain = "http" + address.substr(address.find(':')) + "plain.txt";
    try {
        DownloadToFile(plain, target);
        FAIL() << "no error";
    } catch (const DownloadError& error) {
        EXPECT_NE(std::string(error.what()).find("not supported"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(DownloadedBody(), "");
}

TEST_F(Download, AFileThatCannotBeCreatedRaisesAnInOutError) {
    server->Publish("file.txt", "content");
    EXPECT_THROW(DownloadToFile(server->Address() + "file.txt", target + "/no/such/folder"),
                 InOutError);
}

// What the client reports of a transfer decides whether the download succeeded; one that
// ended without any status is no success.
TEST(DownloadOutcome, OnlyAWholeStatusOkAnswerSucceeds) {
    const std::string url = "https://example.invalid/file.txt";
    const std::string path = "file.txt";
    enum class Raises { Nothing, Error, Cancelled, InOut };
    struct Case {
        long status;
        int failed, cancelled, writeError;
        Raises raises;
        std::string says;
    };
    const Case cases[] = {
        {200, 0, 0, 0, Raises::Nothing, ""},
        {0, 0, 0, 0, Raises::Error, "without an answer"},
        {0, 1, 0, 0, Raises::Error, "Could not resolve host"},
        {404, 1, 0, 0, Raises::Error, "status 404"},
        {200, 1, 0, 0, Raises::Error, "Could not resolve host"},
        {200, 1, 1, 0, Raises::Cancelled, "stopped"},
        {200, 1, 0, ENOSPC, Raises::InOut, "Unable to write"},
    };
    for (const Case& c : cases) {
        HttpsOutcome outcome{};
        outcome.status = c.status;
        outcome.failed = c.failed;
        outcome.cancelled = c.cancelled;
        outcome.writeError = c.writeError;
        std::snprintf(outcome.errorText, sizeof outcome.errorText, "Could not resolve host");
        SCOPED_TRACE(c.says);
        try {
            tal_https_client::CheckOutcome(outcome, url, path);
            EXPECT_EQ(c.raises, Raises::Nothing);
        } catch (const DownloadCancelled& error) {
            EXPECT_EQ(c.raises, Raises::Cancelled);
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        } catch (const DownloadError& error) {
            EXPECT_EQ(c.raises, Raises::Error);
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        } catch (const InOutError& error) {
            EXPECT_EQ(c.raises, Raises::InOut);
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

// What may be secret in an address, a password before the host and a query or fragment
// after the path, never reaches a message or the log.
TEST(AddressShown, LeavesOutThePasswordAndTheQuery) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://host/folder/file.txt", "https://host/folder/file.txt"},
        {"https://user:secret@host:443/file.txt", "https://host:443/file.txt"},
        {"https://token@host/file.txt?x=1", "https://host/file.txt"},
        {"https://host/file.txt?key=secret#part", "https://host/file.txt"},
        {"https://host/folder/a@b.txt", "https://host/folder/a@b.txt"},
        {"https://host?key=a@b", "https://host"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(AddressShown(url), shown) << url;
    HttpsOutcome outcome{};
    outcome.failed = 1;
    std::snprintf(outcome.errorText, sizeof outcome.errorText,
                  "Could not reach https://user:secret@host/f.txt?key=secret");
    try {
        tal_https_client::CheckOutcome(outcome, "https://user:secret@host/f.txt?key=secret", "f");
        ADD_FAILURE() << "a failed transfer succeeded";
    } catch (const DownloadError& error) {
        EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << error.what();
    }
}
