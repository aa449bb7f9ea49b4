/*
 * Sets up and tears down the shared state a request test touches: clock, run loop, store
 * directory, HTTP transport, device facts, API host and log sink. TearDown puts each shared
 * service back in a non-test state. The helpers compute a request's expected signature and split
 * its query string.
 */
#include "RequestTestFixture.h"

#include "net/LinuxDeviceFacts.h"
#include "net/ServerHosts.h"
#include "net/TYDeviceInfoCenter.h"
#include "net/TYSignUtil.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/HttpClient.h"
#include "kit/net/PercentEncoding.h"

#include <random>

void RequestTestFixture::SetUp() {
    kit::Clock::useManual(kStart);
    // Drained after the clock switch, so no callback queued by an earlier test runs during this
    // one.
    kit::RunLoop::main().drain();
    std::random_device random;
    // A random suffix keeps tests that run at the same time from sharing a directory.
    dataDirectory = std::filesystem::temp_directory_path() / ("shop-test-" + std::to_string(random()));
    std::filesystem::create_directories(dataDirectory);
    kit::Paths::setDataDirectory(dataDirectory);
    kit::UserDefaults::standard().open(dataDirectory);
    kit::HttpClient::shared().setTransport(transport);
    TYDeviceInfoCenter::sharedDeviceInfo().setFacts(facts);
    ServerHosts::setApiHost("http://shop.test");
    kit::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
}

void RequestTestFixture::TearDown() {
    // Pending completions run before the sink and transport are detached, so their log lines and
    // requests still reach this test's fakes.
    drain();
    kit::setLogSink({});
    kit::HttpClient::shared().setTransport(nullptr);
    // Facts go back to the Linux implementation rather than null, so code running later still has
    // facts to read.
    TYDeviceInfoCenter::sharedDeviceInfo().setFacts(std::make_shared<LinuxDeviceFacts>());
    kit::Clock::useReal();
    kit::UserDefaults::standard().synchronize();  // nothing left to write once the folder is gone
    std::error_code ignored;
    std::filesystem::remove_all(dataDirectory, ignored);
}

void RequestTestFixture::storeCipher() { kit::UserDefaults::standard().set("EncryptionAlgorithm", kCipher); }

void RequestTestFixture::drain() { kit::RunLoop::main().drain(); }

std::string RequestTestFixture::signOf(const std::string& signedText) {
    return TYSignUtil::md5String(signedText + kKey);
}

std::vector<std::pair<std::string, std::string>> RequestTestFixture::queryOf(const kit::HttpRequest& request) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::string query = request.query();
    // Example: "a=1&b&c=%20" gives (a,"1"), (b,""), (c," "); a trailing '&' adds no empty pair,
    // because the loop ends once start reaches the end.
    for (size_t start = 0; start < query.size();) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const size_t equals = pair.find('=');
        pairs.emplace_back(kit::percentDecode(pair.substr(0, equals)),
                           equals == std::string::npos ? "" : kit::percentDecode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

std::vector<std::string> RequestTestFixture::queryKeys(const kit::HttpRequest& request) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : queryOf(request)) keys.push_back(key);
    return keys;
}

std::string RequestTestFixture::queryValue(const kit::HttpRequest& request, const std::string& key) {
    for (const auto& [name, value] : queryOf(request))
        if (name == key) return value;
    return "<missing>";
}
