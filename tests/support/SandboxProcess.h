#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Runs the build's shop-sandbox on a free loopback port with a fresh data directory for one
// test (or fixture), and stops it when destroyed. Also a small HTTP helper for the sandbox's
// controls under "/sandbox/" and for signed requests to its endpoints.
class SandboxProcess {
public:
    using Json = nlohmann::ordered_json;

    struct Options {
        int countdownSeconds = 60;
        std::uint64_t seed = 1;
        bool bots = false;
        // Empty: the sandbox's own seed data and the pictures the build drew.
        std::string seedData = {};
        std::string pictures = {};
    };

    struct Answer {
        int status = 0;  // 0 when no answer arrived
        std::string body;
        std::string contentType;
        // The body as JSON; null when it is not JSON.
        Json json() const;
    };

    SandboxProcess();
    explicit SandboxProcess(Options options);
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    // Sends SIGTERM and waits for the exit (killing it when it lingers); the exit status, 128 +
    // signal when it ended by a signal, -1 when it was already stopped.
    int stop();

    const std::string& baseUrl() const { return baseUrl_; }  // "http://127.0.0.1:PORT"
    int port() const { return port_; }
    const std::string& dataDir() const { return dataDir_; }

    // A file of a multipart POST.
    struct FilePart {
        std::string name;  // the form field ("img1")
        std::string fileName;
        std::string bytes;
    };

    // Raw requests; `target` is the path with an already escaped query.
    Answer get(const std::string& target, const std::string& sign = "") const;
    Answer post(const std::string& target, const std::string& body, const std::string& contentType = "application/json",
                const std::string& sign = "") const;
    // A multipart POST of PNG files (an empty form when there are none, as the client sends it).
    Answer postFiles(const std::string& target, const std::vector<FilePart>& files, const std::string& sign = "") const;

    // A control: POST /sandbox/NAME with `params` as its body; the JSON answer.
    Json control(const std::string& name, const Json& params = Json::object()) const;
    // A control read: GET /sandbox/NAME?query; the JSON answer.
    Json controlGet(const std::string& name, const std::string& query = "") const;
    // The requests of `endpoint` the sandbox received so far, oldest first.
    Json receivedRequests(const std::string& endpoint) const;

    // The key K requests are signed with, and md5(values..., K).
    std::string key() const;
    std::string sign(const std::vector<std::string>& values) const;
    // "/api/ios/sdk/NAME.php?k1=v1&k2=v2" with every value escaped.
    static std::string endpointTarget(const std::string& endpoint,
                                      const std::vector<std::pair<std::string, std::string>>& query);
    // A GET of an endpoint signed over the values of `signedKeys` (in that order) and K.
    Answer signedGet(const std::string& endpoint, const std::vector<std::pair<std::string, std::string>>& query,
                     const std::vector<std::string>& signedKeys) const;

private:
    void start(const Options& options);

    pid_t pid_ = -1;
    int outputFd_ = -1;
    int port_ = 0;
    std::string baseUrl_;
    std::string dataDir_;
};
