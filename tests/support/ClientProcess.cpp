/*
 * Starts the shop client as a child process and controls it through its standard input and output.
 * Commands go in as single lines, and each answer comes back as a single line of JSON that send()
 * parses. The client's standard error goes to client.log in a data directory; a temporary
 * directory created here is removed by the destructor. The child runs in its own process group, so
 * stop() can ask it to quit and then kill the whole group. isRunning() reaps the child and records
 * its exit status for stop() to return.
 */
#include "support/ClientProcess.h"

#include "support/LeakSuppressions.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// A steady clock, so deadlines ignore wall-clock changes.
double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// An {"ok": false, "error": reason} object, so callers can check "ok" on local failures and client
// answers alike.
nlohmann::ordered_json failure(const std::string& reason) { return {{"ok", false}, {"error", reason}}; }

std::filesystem::path makeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shop-client-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place. On failure the path comes back empty.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

std::filesystem::path ClientProcess::program() { return std::filesystem::path(SHOP_BINARY_DIR) / "shop-client"; }

std::string ClientProcess::leakOptions(const std::filesystem::path& directory) {
    const auto suppressions = directory / ".leak-suppressions";
    // The suppression list is written into the data directory, where the child can read it.
    std::ofstream(suppressions) << kLeakSuppressions;
    std::string options = std::getenv("LSAN_OPTIONS") ? std::getenv("LSAN_OPTIONS") : "";
    // An existing LSAN_OPTIONS is kept and extended, so "detect_leaks=1" becomes
    // "detect_leaks=1:suppressions=<dir>/.leak-suppressions".
    return options + (options.empty() ? "" : ":") + "suppressions=" + suppressions.string();
}

ClientProcess::ClientProcess(std::string baseUrl, std::vector<std::string> extraArguments,
                             std::filesystem::path dataDirectory, bool headless)
    : dataDirectory_(std::move(dataDirectory)) {
    if (dataDirectory_.empty()) {
        dataDirectory_ = makeTemporaryDirectory();
        ownsDataDirectory_ = true;
    }
    std::vector<std::string> arguments = {program().string(), "--automation",         "--api-host", baseUrl,
                                          "--data-dir",       dataDirectory_.string()};
    // --headless goes right after the program path, before --automation.
    if (headless) arguments.insert(arguments.begin() + 1, "--headless");
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    // The argv pointers are taken only after every insert, because inserting can move the strings
    // and their buffers.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::string logPath = (dataDirectory_ / "client.log").string();
    // A client built with the sanitizers checks for leaks at exit, with the test programs' list.
    const std::string leakCheck = leakOptions(dataDirectory_);

    int input[2], output[2];
    // O_CLOEXEC closes the original pipe ends at exec. The dup2 copies on stdin and stdout do not
    // carry the flag, so they stay open in the client.
    if (pipe2(input, O_CLOEXEC) != 0) return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // A group of its own, so that a kill also ends what the client started: a sanitizer
        // build's leak check runs in a helper process that would otherwise spin on, orphaned.
        setpgid(0, 0);
        int logFile = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        if (logFile >= 0) dup2(logFile, STDERR_FILENO);
        // A window goes to the display the caller names; without one it stays off screen.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LSAN_OPTIONS", leakCheck.c_str(), 1);
        execv(argv[0], argv.data());
        // The child only reaches this line if execv failed; isRunning() then reports exit status
        // 127.
        _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_);  // in place before any kill, whichever process runs first
    close(input[0]);
    // The parent closes the child's ends, so reading fromClient_ sees end of file once the client
    // closes its output.
    close(output[1]);
    toClient_ = input[1];
    fromClient_ = output[0];
    // If fork failed, the parent's ends are closed and marked -1, so send() reports that the
    // client is not running.
    if (pid_ < 0) {
        close(toClient_);
        close(fromClient_);
        toClient_ = fromClient_ = -1;
    }
    // SIGPIPE is set to ignore for the whole test process, not only for this client.
    signal(SIGPIPE, SIG_IGN);  // a client that died must fail send(), not kill the test
}

ClientProcess::~ClientProcess() {
    // The client is stopped before its directory is removed, and log() cannot be read after
    // destruction.
    stop();
    if (ownsDataDirectory_ && !dataDirectory_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory_, ignored);
    }
}

bool ClientProcess::readLine(std::string& line, double deadline) {
    for (;;) {
        // Data already buffered may hold several lines; only the first is returned, and the rest
        // waits in pending_ for the next call.
        size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return true;
        }
        double left = deadline - steadyNow();
        if (left <= 0 || fromClient_ < 0) return false;
        pollfd watched{fromClient_, POLLIN, 0};
        // The added millisecond keeps a timeout under 1 ms from becoming 0: 0.0004 s left gives 0
        // + 1 = 1 ms.
        int ready = poll(&watched, 1, static_cast<int>(left * 1000) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[4096];
        ssize_t got = read(fromClient_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 means the client closed its output, so no further line can come.
        if (got <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

bool ClientProcess::shows(const std::string& text) {
    // The client's "dump" answer is searched as substrings in its "texts" array. A failure answer
    // has no "texts", so it finds nothing.
    for (const auto& shown : send("dump").value("texts", nlohmann::ordered_json::array()))
        if (shown.is_string() && shown.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

bool ClientProcess::waitUntil(const std::function<bool()>& done, double seconds) {
    // Each round asks the client to wait 0.2 s, so the time counted is the client's, not this
    // process's. A slow answer makes a round last longer than 0.2 s. Seconds 1 gives about 5
    // waits, then a final check.
    for (double waited = 0; waited < seconds; waited += 0.2) {
        if (done()) return true;
        send("wait 0.2");
    }
    return done();
}

nlohmann::ordered_json ClientProcess::send(const std::string& command, double timeoutSeconds) {
    if (toClient_ < 0) return failure("client is not running");
    std::string line = command + "\n";
    // A short or failed write is reported as a failure. With SIGPIPE ignored, a dead client makes
    // write fail here.
    if (write(toClient_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return failure("cannot write to the client");
    std::string answer;
    if (!readLine(answer, steadyNow() + timeoutSeconds))
        return failure(isRunning() ? "no answer in time to: " + command : "client exited");
    // Parsing with exceptions off marks bad input as discarded instead of throwing.
    auto parsed = nlohmann::ordered_json::parse(answer, nullptr, false);
    if (parsed.is_discarded()) return failure("answer is not JSON: " + answer);
    return parsed;
}

bool ClientProcess::isRunning() {
    if (pid_ <= 0) return false;
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        // A signal is reported the way shells do it, so SIGKILL (9) becomes 137.
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // The process has been reaped, so later calls return false without calling waitpid again.
        pid_ = -1;
        return false;
    }
    return done == 0;
}

void ClientProcess::suspend() {
    // Only the client itself is stopped, not its process group. A stopped client does not answer,
    // so send() times out meanwhile.
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void ClientProcess::resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

bool ClientProcess::waitForExit(double timeoutSeconds) {
    double deadline = steadyNow() + timeoutSeconds;
    while (isRunning()) {
        if (steadyNow() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

int ClientProcess::stop(double timeoutSeconds) {
    if (pid_ > 0 && toClient_ >= 0) {
        const char quit[] = "quit\n";
        // The length excludes the string's terminating zero byte.
        [[maybe_unused]] ssize_t written = write(toClient_, quit, sizeof quit - 1);
    }
    if (toClient_ >= 0) {
        // Closing stdin also gives the client end of file, in case it missed the quit line.
        close(toClient_);
        toClient_ = -1;
    }
    if (pid_ > 0 && !waitForExit(timeoutSeconds)) {
        // The negative pid signals the whole group, so the sanitizer's leak-check helper ends too.
        // SIGKILL also ends a client paused by suspend().
        kill(-pid_, SIGKILL);
        waitForExit(timeoutSeconds);
    }
    if (fromClient_ >= 0) {
        close(fromClient_);
        fromClient_ = -1;
    }
    // A second call finds the process reaped and the pipes closed, so it does nothing and returns
    // the same status.
    return exitStatus_;
}

std::string ClientProcess::log() const {
    // The log is read whole, including while the client still writes to it.
    std::ifstream file(dataDirectory_ / "client.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
