/*
 * Keeps the process-wide API and web hosts in one record that is built on first use and guarded by
 * a mutex. Each getter and setter locks that mutex, so a reader always gets a copy taken under the
 * lock. The environment is read only when the record is first built, and every host passes through
 * normalised before it is stored.
 */
#include "net/ServerHosts.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace {

constexpr const char* defaultHost = "http://127.0.0.1:8080";

std::string normalised(std::string host) {
    if (host.find("://") == std::string::npos) host.insert(0, "http://");
    while (host.ends_with('/')) host.pop_back();
    return host;
}

std::optional<std::string> environmentHost(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable that is unset or set to an empty text counts as absent.
    if (!value || !*value) return std::nullopt;
    return normalised(value);
}

struct Hosts {
    std::mutex mutex;
    std::string api = environmentHost("SHOP_API_HOST").value_or(defaultHost);
    std::optional<std::string> web = environmentHost("SHOP_WEB_HOST");
};

Hosts& hosts() {
    static Hosts shared;
    return shared;
}

}  // namespace

std::string ServerHosts::apiHost() {
    std::lock_guard lock(hosts().mutex);
    return hosts().api;
}

std::string ServerHosts::webHost() {
    std::lock_guard lock(hosts().mutex);
    return hosts().web.value_or(hosts().api);
}

void ServerHosts::setApiHost(const std::string& host) {
    std::lock_guard lock(hosts().mutex);
    hosts().api = normalised(host);
}

void ServerHosts::setWebHost(const std::string& host) {
    std::lock_guard lock(hosts().mutex);
    hosts().web = normalised(host);
}
