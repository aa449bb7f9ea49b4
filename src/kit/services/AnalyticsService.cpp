/*
 * Keeps the settings the application passed when starting analytics, for later inspection.
 */
#include "kit/services/AnalyticsService.h"

namespace kit {

AnalyticsService& AnalyticsService::shared() {
    static AnalyticsService service;
    return service;
}

// A second call overwrites key, policy and channel; the started flag stays true.
void AnalyticsService::startWithAppKey(std::string key, int reportPolicy, std::string channel) {
    started_ = true;
    appKey_ = std::move(key);
    reportPolicy_ = reportPolicy;
    channel_ = std::move(channel);
}

}  // namespace kit
