#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the client program headless with its automation console, for end-to-end tests: one
// command line in, one JSON answer line out. The client's diagnostics go to a log file in its
// data directory. The process is stopped (quit, then killed if it lingers) on destruction.
class ClientProcess {
public:
    // Starts `shop-client --headless --automation --api-host BASE_URL --data-dir DIR` plus
    // `extraArguments`. DIR is a fresh temporary directory (removed afterwards) unless given.
    // With `headless` false the client opens its desktop window as well: on the display DISPLAY
    // names, else off screen.
    explicit ClientProcess(std::string baseUrl, std::vector<std::string> extraArguments = {},
                           std::filesystem::path dataDirectory = {}, bool headless = true);
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    // Sends one command and waits for its answer line. A client that does not answer in time,
    // exits or answers something that is not JSON gives {"ok": false, "error": ...}.
    nlohmann::ordered_json send(const std::string& command, double timeoutSeconds = 30);

    // Whether some text on screen (the "dump" texts) contains `text`.
    bool shows(const std::string& text);
    // Lets the client run in steps of 0.2 s of its clock until `done` holds, at most `seconds`.
    bool waitUntil(const std::function<bool()>& done, double seconds = 30);
    // Sends "quit" and waits for the exit; kills the client when it does not end in time.
    // Returns the exit status (128 + signal when killed).
    int stop(double timeoutSeconds = 10);

    bool isRunning();
    // Holds the client still (as a machine too busy to run it would) until resume(): what reaches
    // it meanwhile, input events included, waits to be handled in one go.
    void suspend();
    void resume();
    pid_t pid() const { return pid_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    // What the client wrote to stderr so far (its log).
    std::string log() const;

    // The built client program.
    static std::filesystem::path program();
    // The LSAN_OPTIONS a client started by a test runs with: the test's own, plus the test
    // programs' leak suppressions (written to a file in `directory`), so that a sanitizer build
    // reports only leaks of ours when the client exits.
    static std::string leakOptions(const std::filesystem::path& directory);

private:
    // Reads up to the next newline from the client's stdout, waiting at most until `deadline`
    // (steady-clock seconds); false on timeout or end of output.
    bool readLine(std::string& line, double deadline);
    bool waitForExit(double timeoutSeconds);

    pid_t pid_ = -1;
    int toClient_ = -1;
    int fromClient_ = -1;
    int exitStatus_ = -1;
    std::string pending_;
    std::filesystem::path dataDirectory_;
    bool ownsDataDirectory_ = false;
};
