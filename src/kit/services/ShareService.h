#pragma once

#include <string>
#include <vector>

namespace kit {

// Stand-in for the social-share client: records how the application set it up.
class ShareService {
public:
    static ShareService& shared();

    void setAppKey(std::string key) { appKey_ = std::move(key); }
    const std::string& appKey() const { return appKey_; }
    void openLog(bool enabled) { logEnabled_ = enabled; }
    bool isLogEnabled() const { return logEnabled_; }

    // An address by which a share or social sign-in returns to the application: kept, and
    // taken as the service's own.
    bool handleOpenURL(std::string address) {
        handledURLs_.push_back(std::move(address));
        return true;
    }
    const std::vector<std::string>& handledURLs() const { return handledURLs_; }
    // Back to the state of a fresh process (for tests).
    void reset() { *this = ShareService(); }

private:
    std::string appKey_;
    bool logEnabled_ = false;
    std::vector<std::string> handledURLs_;
};

}  // namespace kit
