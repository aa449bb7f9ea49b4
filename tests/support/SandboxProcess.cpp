/*
 * Starts the sandbox server as a child process in its own process group, on a port the server
 * picks, and reads the first line the server writes to stdout to learn that port. stop() sends
 * SIGTERM, then SIGKILL to the whole group if needed, and removes the temporary data directory.
 * Each request uses a fresh cpp-httplib client with an optional sign header. The control helpers
 * call the /sandbox/ endpoints and parse their JSON answers. signedGet signs an API request with
 * the md5 of the chosen values followed by the key the sandbox reports.
 */
#include "support/SandboxProcess.h"

#include "sandbox/Md5.h"
#include "sandbox/QueryString.h"

#include <httplib.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

// The child gets the test's own environment unchanged.
extern char** environ;

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(10);
// The sandbox is started with port 0, so the number after this prefix is the only way to learn its
// port.
constexpr const char* kReadyPrefix = "listening on http://127.0.0.1:";

// Reads the sandbox's first line; empty when it did not come in time.
std::string readReadyLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        // Polls in 100 ms slices so the deadline is checked again even when nothing arrives.
        if (poll(&ready, 1, 100) <= 0) continue;
        char c = 0;
        // End of output or a read error before a newline means the child ended early, so there is
        // no ready line.
        if (read(fd, &c, 1) != 1) return "";
        if (c == '\n') return line;
        line += c;
    }
    return "";
}

httplib::Client clientFor(const std::string& baseUrl) {
    httplib::Client client(baseUrl);
    client.set_url_encode(false);  // targets are escaped by their builders, '+' included
    client.set_read_timeout(std::chrono::seconds(30));
    // Each request opens its own connection, and no connection is kept open after the request.
    client.set_keep_alive(false);
    return client;
}

SandboxProcess::Answer answerOf(const httplib::Result& result) {
    SandboxProcess::Answer answer;
    // With no response (connection failure or timeout), the Answer keeps its default fields.
    if (!result) return answer;
    answer.status = result->status;
    answer.body = result->body;
    answer.contentType = result->get_header_value("Content-Type");
    return answer;
}

}  // namespace

SandboxProcess::Json SandboxProcess::Answer::json() const {
    // Parses without throwing; a body that is not JSON gives a null Json rather than the discarded
    // marker.
    Json value = Json::parse(body, nullptr, false);
    return value.is_discarded() ? Json() : value;
}

SandboxProcess::SandboxProcess() : SandboxProcess(Options{}) {}

SandboxProcess::SandboxProcess(Options options) {
    // start may throw after the directory exists or the child runs; the destructor never runs for
    // a constructor that throws, so stop() undoes that work before the exception is rethrown.
    try {
        start(options);
    } catch (...) {
        stop();
        throw;
    }
}

SandboxProcess::~SandboxProcess() { stop(); }

void SandboxProcess::start(const Options& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "shop-sandbox-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so `pattern` then holds the created directory's name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    dataDir_ = pattern;

    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("cannot create a pipe");
    outputFd_ = pipeFds[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end; both original descriptors are closed in the
    // child, so stdout is its only hold on the pipe.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

    const std::string binary = std::string(SHOP_BINARY_DIR) + "/shop-sandbox";
    std::vector<std::string> arguments = {binary,
                                          "--port",
                                          "0",
                                          "--data",
                                          dataDir_,
                                          "--seed",
                                          std::to_string(options.seed),
                                          "--countdown",
                                          std::to_string(options.countdownSeconds)};
    if (options.bots) arguments.push_back("--bots");
    if (!options.seedData.empty()) arguments.insert(arguments.end(), {"--seed-data", options.seedData});
    if (!options.pictures.empty()) arguments.insert(arguments.end(), {"--pictures", options.pictures});
    std::vector<char*> argv;
    // argv points into the strings of `arguments`, which must outlive the posix_spawn call.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A group of its own, so that a kill also ends what it started (a sanitizer build's leak
    // check at exit runs in a helper process that would otherwise spin on, orphaned).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Process group 0 makes the child lead a new group whose id equals its pid, which kill(-pid_)
    // in stop() relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    const int spawned = posix_spawn(&pid_, binary.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that reading sees end of file once the child exits.
    close(pipeFds[1]);
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + binary);
    }

    const std::string line = readReadyLine(outputFd_);
    // rfind at position 0 tests for the prefix only.
    if (line.rfind(kReadyPrefix, 0) != 0) throw std::runtime_error("shop-sandbox did not report its address");
    port_ = std::stoi(line.substr(std::string(kReadyPrefix).size()));
    baseUrl_ = "http://127.0.0.1:" + std::to_string(port_);
}

int SandboxProcess::stop() {
    int exitStatus = -1;
    if (pid_ > 0) {
        // SIGTERM goes to the sandbox alone, so it can end what it started.
        kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
        int status = 0;
        // Checks without blocking every 5 ms; waitpid returns 0 while the child still runs.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                // Once 10 s have passed, the whole group is killed, helper processes included, and
                // then the child is reaped.
                kill(-pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The exit code when the child exited, else 128 plus the signal number, e.g. 137 after
        // SIGKILL (9).
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
    }
    if (outputFd_ >= 0) close(outputFd_);
    outputFd_ = -1;
    // Each step checks and resets its member, so a second call (the destructor after a failed
    // start) does nothing more.
    if (!dataDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        dataDir_.clear();
    }
    return exitStatus;
}

SandboxProcess::Answer SandboxProcess::get(const std::string& target, const std::string& sign) const {
    httplib::Headers headers;
    // An empty `sign` sends no sign header at all.
    if (!sign.empty()) headers.emplace("sign", sign);
    return answerOf(clientFor(baseUrl_).Get(target, headers));
}

SandboxProcess::Answer SandboxProcess::post(const std::string& target, const std::string& body,
                                            const std::string& contentType, const std::string& sign) const {
    httplib::Headers headers;
    if (!sign.empty()) headers.emplace("sign", sign);
    return answerOf(clientFor(baseUrl_).Post(target, headers, body, contentType));
}

SandboxProcess::Answer SandboxProcess::postFiles(const std::string& target, const std::vector<FilePart>& files,
                                                 const std::string& sign) const {
    // With no file the client sends an empty form, as curl does.
    if (files.empty()) return post(target, "", "application/x-www-form-urlencoded", sign);
    httplib::Headers headers;
    if (!sign.empty()) headers.emplace("sign", sign);
    httplib::MultipartFormDataItems items;
    // Every part is labelled image/png, whatever its bytes.
    for (const FilePart& file : files) items.push_back({file.name, file.bytes, file.fileName, "image/png"});
    return answerOf(clientFor(baseUrl_).Post(target, headers, items));
}

SandboxProcess::Json SandboxProcess::control(const std::string& name, const Json& params) const {
    // An answer that is not JSON gives a null Json.
    return post("/sandbox/" + name, params.dump()).json();
}

SandboxProcess::Json SandboxProcess::controlGet(const std::string& name, const std::string& query) const {
    return get("/sandbox/" + name + (query.empty() ? "" : "?" + query)).json();
}

SandboxProcess::Json SandboxProcess::receivedRequests(const std::string& endpoint) const {
    // A missing `requests` field gives an empty array.
    return controlGet("requests", "endpoint=" + endpoint).value("requests", Json::array());
}

// The key is fetched from the running sandbox on every call, so each sign() makes an extra
// request.
std::string SandboxProcess::key() const { return controlGet("key").value("key", ""); }

std::string SandboxProcess::sign(const std::vector<std::string>& values) const {
    std::string text;
    for (const std::string& value : values) text += value;
    // Example: values {"a","b"} with key K sign the md5 hex of "abK".
    return sandbox::md5Hex(text + key());
}

std::string SandboxProcess::endpointTarget(const std::string& endpoint,
                                           const std::vector<std::pair<std::string, std::string>>& query) {
    // Names are appended as given; only values go through encodeQueryComponent. The first pair
    // follows '?' and each later pair follows '&'.
    std::string target = "/api/ios/sdk/" + endpoint + ".php";
    char separator = '?';
    for (const auto& [name, value] : query) {
        target += separator + name + "=" + sandbox::encodeQueryComponent(value);
        separator = '&';
    }
    return target;
}

SandboxProcess::Answer SandboxProcess::signedGet(const std::string& endpoint,
                                                 const std::vector<std::pair<std::string, std::string>>& query,
                                                 const std::vector<std::string>& signedKeys) const {
    std::vector<std::string> values;
    // Values follow the order of signedKeys, not the query; a key missing from the query adds an
    // empty string, and a repeated key adds its last value.
    for (const std::string& signedKey : signedKeys) {
        std::string value;
        for (const auto& [name, queryValue] : query)
            if (name == signedKey) value = queryValue;
        values.push_back(value);
    }
    return get(endpointTarget(endpoint, query), sign(values));
}
