/*
 * Keeps the app key and launch options the application started push with, plus the later device
 * token.
 */
#include "kit/services/PushService.h"

namespace kit {

PushService& PushService::shared() {
    static PushService service;
    return service;
}

// A repeat call replaces both values; the started flag stays true.
void PushService::startWithAppKey(std::string key, Json launchOptions) {
    started_ = true;
    appKey_ = std::move(key);
    launchOptions_ = std::move(launchOptions);
}

}  // namespace kit
