/*
 * Keeps received requests in a fixed-size ring under one mutex and turns them into JSON only when
 * they are listed. Decoded params, the signature result and parts are listed only for entries that
 * carry a sign.
 */
#include "sandbox/RequestLog.h"

#include "sandbox/QueryString.h"

namespace sandbox {

namespace {

Json listed(const LoggedRequest& entry) {
    Json item{{"time", entry.time}, {"method", entry.method}, {"path", entry.path}, {"endpoint", entry.endpoint}};
    if (entry.query) item["query"] = *entry.query;
    if (entry.sign) {
        Json params = Json::object();
        for (const auto& [key, value] : parseQuery(entry.query.value_or(""))) params[key] = value;
        item["params"] = std::move(params);
        item["sign"] = *entry.sign;
        item["sign_ok"] = entry.signOk;
    }
    if (entry.body) item["body"] = *entry.body;
    if (entry.sign) item["parts"] = entry.parts.is_null() ? Json::array() : entry.parts;
    return item;
}

}  // namespace

void RequestLog::add(LoggedRequest entry) {
    // The body is cut before the lock is taken, so the locked section does no more than a move.
    if (entry.body && entry.body->size() > kBodyBytes) entry.body->resize(kBodyBytes);
    std::scoped_lock lock(mutex_);
    if (ring_.size() < kCapacity) {
        ring_.push_back(std::move(entry));
    } else {
        ring_[next_] = std::move(entry);
        next_ = (next_ + 1) % kCapacity;
    }
}

Json RequestLog::list(const std::string& endpoint) const {
    std::scoped_lock lock(mutex_);
    Json result = Json::array();
    for (size_t i = 0; i < ring_.size(); ++i) {
        // Starting at next_ lists the oldest entry first. Before the ring fills, next_ is 0; once
        // it is full, next_ points at the slot to be overwritten next, which holds the oldest
        // entry.
        const LoggedRequest& entry = ring_[(next_ + i) % ring_.size()];
        if (endpoint.empty() || entry.endpoint == endpoint) result.push_back(listed(entry));
    }
    return result;
}

void RequestLog::clear() {
    std::scoped_lock lock(mutex_);
    ring_.clear();
    next_ = 0;
}

}  // namespace sandbox
