#pragma once

#include <string>

namespace kit {

// Stand-in for the social-share client: records how the application set it up.
class ShareService {
public:
    static ShareService& shared();

    void setAppKey(std::string key) { appKey_ = std::move(key); }
    const std::string& appKey() const { return appKey_; }
    void openLog(bool enabled) { logEnabled_ = enabled; }
    bool isLogEnabled() const { return logEnabled_; }

    // Back to the state of a fresh process (for tests).
    void reset() { *this = ShareService(); }

private:
    std::string appKey_;
    bool logEnabled_ = false;
};

}  // namespace kit
