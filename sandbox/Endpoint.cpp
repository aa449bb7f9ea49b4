/*
 * Gives handlers checked access to their request and builds the JSON of their answers.
 */
#include "sandbox/Endpoint.h"

#include <charconv>

namespace sandbox {

std::string EndpointRequest::param(const std::string& key) const {
    const auto found = query.find(key);
    return found == query.end() ? std::string{} : found->second;
}

std::optional<Json> EndpointRequest::missing(std::initializer_list<const char*> keys) const {
    for (const char* key : keys)
        if (!query.contains(key)) return failure(std::string("缺少参数：") + key);
    return std::nullopt;
}

std::optional<int> EndpointRequest::page(const std::string& key) const {
    const std::string text = param(key);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only a whole decimal number of 1 or more passes: "2x", "0", "-3" and overflowing text give
    // none.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

const UploadedPart* EndpointRequest::part(const std::string& name) const {
    for (const UploadedPart& uploaded : parts)
        if (uploaded.name == name) return &uploaded;
    return nullptr;
}

const ShopUser* ReadingCall::user() const {
    const ShopUser* found = state.user(param("u_id"));
    // Bot users are treated as absent.
    return found && !found->bot ? found : nullptr;
}

// Reuses the reading lookup, then drops const because this call holds the state mutably.
ShopUser* EndpointCall::user() const { return const_cast<ShopUser*>(ReadingCall{*this, state}.user()); }

Json failure(const std::string& message) { return Json{{"succeed", "0"}, {"msg", message}}; }

Json success(const std::string& message) { return Json{{"succeed", "1"}, {"msg", message}}; }

Json pageOf(const Json& items, int page, int size) {
    Json result = Json::array();
    // Computed in long long so large page numbers do not overflow; page 3 of size 10 starts at
    // index 20.
    const long long first = static_cast<long long>(page - 1) * size;
    for (long long i = first; i < first + size && i < static_cast<long long>(items.size()); ++i)
        result.push_back(items[static_cast<size_t>(i)]);
    return result;
}

}  // namespace sandbox
