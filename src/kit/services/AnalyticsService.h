#pragma once

#include <string>

namespace kit {

// Stand-in for the usage-analytics client: records how the application started it.
class AnalyticsService {
public:
    static AnalyticsService& shared();

    void startWithAppKey(std::string key, int reportPolicy, std::string channel);
    void setAppVersion(std::string version) { appVersion_ = std::move(version); }

    bool isStarted() const { return started_; }
    const std::string& appKey() const { return appKey_; }
    int reportPolicy() const { return reportPolicy_; }
    const std::string& channel() const { return channel_; }
    const std::string& appVersion() const { return appVersion_; }

    // Back to the state of a fresh process (for tests).
    void reset() { *this = AnalyticsService(); }

private:
    bool started_ = false;
    std::string appKey_;
    int reportPolicy_ = 0;
    std::string channel_;
    std::string appVersion_;
};

}  // namespace kit
