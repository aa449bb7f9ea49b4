// The client's start-up against the sandbox shop with strict signatures: which requests go out,
// in which order, and how the client reacts to a stale cipher and to a shop that is gone.

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

struct Received {
    std::string endpoint;
    bool signOk;
};

// The application's own start-up requests as the shop received them (the screens' requests, such
// as the home lists after the cipher arrives, are left out).
std::vector<Received> received(const SandboxProcess& sandbox) {
    static const std::vector<std::string> startupEndpoints = {"CIPHER", "CONF", "NOTICE", "UPDATE"};
    std::vector<Received> result;
    Json log = sandbox.controlGet("requests");
    for (const auto& entry : log["requests"]) {
        std::string endpoint = entry.value("endpoint", "");
        if (std::find(startupEndpoints.begin(), startupEndpoints.end(), endpoint) != startupEndpoints.end())
            result.push_back({endpoint, entry.value("sign_ok", false)});
    }
    return result;
}

std::vector<std::string> endpointsOf(const std::vector<Received>& requests, std::size_t from = 0) {
    std::vector<std::string> names;
    for (std::size_t i = from; i < requests.size(); ++i) names.push_back(requests[i].endpoint);
    return names;
}

// The three follow-up requests go out together in the order CONF, NOTICE, UPDATE (the unit tests
// check that order); over separate connections they may reach the shop in any order.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Lets the client's loop run (on its own clock) until `done` holds or about 15 s have passed.
bool waitFor(ClientProcess& client, const std::function<bool()>& done) {
    for (int round = 0; round < 75; ++round) {
        if (done()) return true;
        client.send("wait 0.2");
    }
    return done();
}

// Whether the first-launch guide is up (its last page, out of sight until the guide is paged to
// the end, is in the window's tree).
bool showsGuide(ClientProcess& client) {
    return client.send("dump").value("tree", "").find(" #guideEnd") != std::string::npos;
}

const std::vector<std::string> followUps = {"CONF", "NOTICE", "UPDATE"};

TEST(StartupTest, FirstLaunchFetchesTheCipherThenTheRestAndASecondLaunchReusesIt) {
    SandboxProcess sandbox;
    ClientProcess first(sandbox.baseUrl());
    ASSERT_TRUE(waitFor(first, [&] { return received(sandbox).size() >= 4; }));
    auto requests = received(sandbox);
    auto names = endpointsOf(requests);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "CIPHER");  // alone: the others wait for its answer
    EXPECT_EQ(sorted({names.begin() + 1, names.end()}), sorted(followUps));
    for (const auto& request : requests) EXPECT_TRUE(request.signOk) << request.endpoint;
    auto dataDirectory = first.dataDirectory();
    EXPECT_EQ(first.stop(), 0);

    std::size_t before = received(sandbox).size();
    ClientProcess second(sandbox.baseUrl(), {}, dataDirectory);
    ASSERT_TRUE(waitFor(second, [&] { return received(sandbox).size() >= before + 3; }));
    second.send("wait 1");
    requests = received(sandbox);
    EXPECT_EQ(sorted(endpointsOf(requests, before)), sorted(followUps));  // no cipher request
    for (std::size_t i = before; i < requests.size(); ++i) EXPECT_TRUE(requests[i].signOk) << requests[i].endpoint;
}

TEST(StartupTest, SignatureFailureBringsANewCipherAndSignedRequestsAgain) {
    SandboxProcess sandbox;
    // The launch's configuration answer comes late, well after the shop has received it.
    sandbox.control("fault", {{"endpoint", "CONF"}, {"delay", 0.5}});
    ClientProcess client(sandbox.baseUrl());
    ASSERT_TRUE(waitFor(client, [&] { return received(sandbox).size() >= 4; }));
    // A fetch still out is not started twice, so the key changes only once the launch's notice
    // and configuration are back: the notice is on screen, and so is the first-launch guide that
    // the configuration's answer brings. Coming to the foreground then asks for the notice again
    // (the version check may still be out).
    ASSERT_TRUE(waitFor(client, [&] { return client.shows("知道了") && showsGuide(client); }));
    sandbox.control("rotate-key");
    std::size_t before = received(sandbox).size();

    client.send("background");
    client.send("foreground");  // the notice (and the version check), signed with the stale key
    // The requests received since the key changed, from the first new cipher on.
    auto sinceCipher = [&] {
        auto requests = received(sandbox);
        requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(before));
        requests.erase(requests.begin(), std::ranges::find(requests, "CIPHER", &Received::endpoint));
        return requests;
    };
    // The new cipher starts another round: configuration, notice and update, signed again. A stale
    // request still out when the cipher came may reach the shop after it; its refusal brings one
    // more round.
    ASSERT_TRUE(waitFor(client, [&] {
        const auto requests = sinceCipher();
        return std::ranges::all_of(
            std::vector<std::string>{"CIPHER", "CONF", "NOTICE", "UPDATE"}, [&](const std::string& name) {
                return std::ranges::any_of(requests, [&](const Received& r) { return r.endpoint == name && r.signOk; });
            });
    })) << testing::PrintToString(endpointsOf(received(sandbox), before));
    auto requests = received(sandbox);
    ASSERT_GT(requests.size(), before);
    EXPECT_FALSE(requests[before].signOk);  // the first request after the change is refused
    for (const std::string endpoint : {"CIPHER", "CONF", "NOTICE", "UPDATE"}) {
        auto last =
            std::find_if(requests.rbegin(), requests.rend(), [&](const Received& r) { return r.endpoint == endpoint; });
        ASSERT_NE(last, requests.rend());
        EXPECT_TRUE(last->signOk) << endpoint;
    }
}

TEST(StartupTest, WithTheShopGoneTheClientKeepsRunningAndBacksOff) {
    std::string address;
    {
        SandboxProcess sandbox;
        address = sandbox.baseUrl();
    }  // stopped: nothing listens there any more
    ClientProcess client(address);
    client.send("wait 6");  // attempts at 0, 1 and 3 s, the next one at 7 s
    EXPECT_TRUE(client.isRunning());
    auto log = client.log();
    std::size_t attempts = 0;
    for (std::size_t at = log.find("发生错误！"); at != std::string::npos; at = log.find("发生错误！", at + 1))
        ++attempts;
    EXPECT_GE(attempts, 2u);
    EXPECT_LE(attempts, 4u);
    EXPECT_EQ(client.stop(), 0);
}

TEST(StartupTest, TerminationSignalEndsTheClientCleanlyWithItsStoreWritten) {
    SandboxProcess sandbox;
    auto dataDirectory = std::filesystem::temp_directory_path() / ("shop-client-term-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDirectory);
    std::filesystem::create_directories(dataDirectory);
    std::string program = ClientProcess::program().string();
    std::string directory = dataDirectory.string();
    std::vector<char*> arguments = {program.data(),
                                    const_cast<char*>("--headless"),
                                    const_cast<char*>("--api-host"),
                                    const_cast<char*>(sandbox.baseUrl().c_str()),
                                    const_cast<char*>("--data-dir"),
                                    directory.data(),
                                    nullptr};
    // Our environment, but with the leak checks every client a test starts runs with.
    std::vector<std::string> variables = {"LSAN_OPTIONS=" + ClientProcess::leakOptions(dataDirectory)};
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).rfind("LSAN_OPTIONS=", 0) != 0) variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    const std::string logPath = (dataDirectory / "client.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environment.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    // A real process on its own: poll the shop until the start-up requests have arrived.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (received(sandbox).size() < 4 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const auto log = [&] {
        std::ifstream file(logPath);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_TRUE(WIFEXITED(status)) << log();
    EXPECT_EQ(WEXITSTATUS(status), 0) << log();

    std::ifstream file(dataDirectory / "defaults.json");
    Json stored = Json::parse(file, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_TRUE(stored.contains("EncryptionAlgorithm"));
    std::filesystem::remove_all(dataDirectory);
}

}  // namespace
