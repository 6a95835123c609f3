/*
 * Starts and feeds the local HTTPS test server. The constructor makes a self-signed certificate
 * with openssl, launches the python server through popen and blocks until the server writes its
 * port into a file. Tests shape the answers by writing files beside the served content: a .status,
 * .delay or .pace file next to a path. Closing the pipe in the destructor ends the server.
 */
#include "local_https_server.h"

#include "tal_files.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The port the server writes once it listens.
int WaitForPort(const std::string& portFile) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // ReadWholeFile yields nothing until the port file exists, so this polls every 20 ms for
        // at most 20 seconds.
        if (auto text = ReadWholeFile(portFile))
            return std::stoi(*text);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("The local HTTPS server did not start");
}

} // namespace

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void RunCommand(const std::string& command) {
    // std::system returns nonzero both when the shell cannot run and when the command fails, and
    // either one raises the error.
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("Command failed: " + command);
}

LocalHttpsServer::LocalHttpsServer(const std::string& folder)
    : files_(folder + "/files"), certificate_(folder + "/server.crt") {
    fs::create_directories(files_);
    std::string key = folder + "/server.key";
    RunCommand(std::string(TEST_OPENSSL) +
               " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
               " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
               ShellQuoted(key) + " -out " + ShellQuoted(certificate_) + " 2>/dev/null");
    std::string portFile = folder + "/port";
    // A port file left by an earlier server in the same folder would be read as this server's
    // port, so it is removed before the start.
    fs::remove(portFile);
    std::string command = std::string(TEST_PYTHON) + " " + ShellQuoted(TEST_HTTPS_SERVER) + " " +
                          ShellQuoted(files_) + " " + ShellQuoted(certificate_) + " " +
                          ShellQuoted(key) + " " + ShellQuoted(portFile);
    input_ = popen(command.c_str(), "w");
    if (input_ == nullptr)
        throw std::runtime_error("Unable to start the local HTTPS server");
    try {
        port_ = WaitForPort(portFile);
    } catch (...) {
        pclose(input_);
        throw;
    }
}

LocalHttpsServer::~LocalHttpsServer() {
    pclose(input_);
}

void LocalHttpsServer::Publish(const std::string& path, const std::string& content) {
    fs::path file = fs::path(files_) / path;
    fs::create_directories(file.parent_path());
    WriteFileAtomically(file.string(), content);
}

void LocalHttpsServer::AnswerWith(const std::string& path, int status) {
    // For example, AnswerWith("a.txt", 404) publishes a file a.txt.status that holds 404.
    Publish(path + ".status", std::to_string(status));
}

void LocalHttpsServer::DelayAnswer(const std::string& path, double seconds) {
    Publish(path + ".delay", std::to_string(seconds));
}

void LocalHttpsServer::PaceBody(const std::string& path, int bytesPerSecond) {
    Publish(path + ".pace", std::to_string(bytesPerSecond));
}
