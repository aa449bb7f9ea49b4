#pragma once

#include "kit/foundation/Json.h"

#include <string>

namespace kit {

// Stand-in for the push-notification client: records how the application started it and the
// device token it was given after registration.
class PushService {
public:
    static PushService& shared();

    void startWithAppKey(std::string key, Json launchOptions);
    void registerDeviceToken(std::string token) { deviceToken_ = std::move(token); }

    bool isStarted() const { return started_; }
    const std::string& appKey() const { return appKey_; }
    const Json& launchOptions() const { return launchOptions_; }
    const std::string& deviceToken() const { return deviceToken_; }

    // Back to the state of a fresh process (for tests).
    void reset() { *this = PushService(); }

private:
    bool started_ = false;
    std::string appKey_;
    Json launchOptions_;
    std::string deviceToken_;
};

}  // namespace kit
