#pragma once

#include <cstdio>
#include <string>

// An HTTPS file server on 127.0.0.1, run by python3 in a child process, with a
// certificate of its own that openssl makes in the server's folder. Nothing else on the
// machine trusts that certificate; a client must be told to.
class LocalHttpsServer {
public:
    // Serves the files below `folder`/files; the certificate goes into `folder`.
    explicit LocalHttpsServer(const std::string& folder);
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;
    ~LocalHttpsServer();

    // "https://127.0.0.1:<port>/"
    std::string Address() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

    // The server's self-signed certificate, to trust as a certificate authority.
    const std::string& CertificateFile() const { return certificate_; }

    // Serves `content` at Address() + `path`.
    void Publish(const std::string& path, const std::string& content);

    // Answers Address() + `path` with `status` and no body.
    void AnswerWith(const std::string& path, int status);

    // Waits `seconds` before answering Address() + `path` (0: at once).
    void DelayAnswer(const std::string& path, double seconds);

    // Sends the body of Address() + `path` at `bytesPerSecond` (0: at full speed).
    void PaceBody(const std::string& path, int bytesPerSecond);

private:
    std::string files_;
    std::string certificate_;
    std::FILE* input_ = nullptr; // the server stops when this closes
    int port_ = 0;
};

// Runs a command through the shell; raises std::runtime_error when it fails.
void RunCommand(const std::string& command);

// `text` quoted for the shell.
std::string ShellQuoted(const std::string& text);
