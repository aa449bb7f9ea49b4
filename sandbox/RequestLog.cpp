#include "sandbox/RequestLog.h"

namespace sandbox {

void RequestLog::add(Json entry) {
    std::scoped_lock lock(mutex_);
    entries_.push_back(std::move(entry));
    if (entries_.size() > kCapacity) entries_.pop_front();
}

Json RequestLog::list(const std::string& endpoint) const {
    std::scoped_lock lock(mutex_);
    Json result = Json::array();
    for (const Json& entry : entries_)
        if (endpoint.empty() || entry.value("endpoint", "") == endpoint) result.push_back(entry);
    return result;
}

void RequestLog::clear() {
    std::scoped_lock lock(mutex_);
    entries_.clear();
}

}  // namespace sandbox
