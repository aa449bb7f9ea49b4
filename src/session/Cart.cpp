#include "session/Cart.h"

#include "session/AppConfig.h"
#include "session/SessionNotifications.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"

#include <string>

namespace {

constexpr const char* storeKey = "shopCartMArr";

// A cart line keeps the record's values; a null field cannot be told from a missing one later,
// so it is left out rather than stored as "<null>".
kit::Json lineFrom(const kit::Json& record) {
    kit::Json line = kit::Json::object();
    for (const auto& [key, value] : record.items()) {
        if (!value.is_null()) line[key] = value;
    }
    return line;
}

}  // namespace

Cart& Cart::shared() {
    static Cart cart;
    return cart;
}

Cart::Cart()
    : addObservation_(kit::NotificationCenter::defaultCenter().observe(
          SessionNotifications::addShopCartDispose, [this](const kit::Json& record) { merge(record); })) {}

kit::Json Cart::lines() const {
    const kit::Json stored = kit::UserDefaults::standard().object(storeKey);
    kit::Json cart = kit::Json::array();
    if (!stored.is_array()) return cart;
    // A line that is not an object is no product: it is neither shown nor edited.
    for (const kit::Json& line : stored)
        if (line.is_object()) cart.push_back(line);
    return cart;
}

size_t Cart::count() const { return lines().size(); }

int Cart::totalShares() const {
    int total = 0;
    for (const kit::Json& line : lines()) total += kit::intValue(kit::textOf(line, "shopNum"));
    return total;
}

void Cart::add(const kit::Json& record) {
    kit::NotificationCenter::defaultCenter().post(SessionNotifications::addShopCartDispose, record);
}

void Cart::merge(const kit::Json& record) {
    if (!record.is_object()) return;
    kit::Json cart = lines();
    const int buyDefault = AppConfig::buyDefault();
    const int buyMax = AppConfig::buyMAX();
    const int remaining = kit::intValue(kit::textOf(record, "re_num"));
    int count = remaining > buyDefault ? buyDefault : remaining;

    const std::string productId = kit::textOf(record, "p_id");
    for (auto line = cart.begin(); line != cart.end(); ++line) {
        if (kit::textOf(*line, "p_id") != productId) continue;
        int total = kit::intValue(kit::textOf(*line, "shopNum")) + count;
        if (total > remaining) total = remaining;
        count = total > buyMax ? buyMax : total;
        cart.erase(line);
        break;
    }

    kit::Json line = lineFrom(record);
    line["shopNum"] = std::to_string(count);
    cart.insert(cart.begin(), std::move(line));
    store(std::move(cart));
}

void Cart::setShares(size_t index, const std::string& shopNum) {
    kit::Json cart = lines();
    if (index >= cart.size()) return;
    cart[index]["shopNum"] = shopNum;
    store(std::move(cart));
}

void Cart::remove(size_t index) {
    kit::Json cart = lines();
    if (index >= cart.size()) return;
    cart.erase(index);
    store(std::move(cart));
}

void Cart::clear() { store(kit::Json::array()); }

kit::Observation Cart::observe(std::function<void()> changed) const {
    return kit::NotificationCenter::defaultCenter().observe(
        SessionNotifications::changeItemBadge, [changed = std::move(changed)](const kit::Json&) { changed(); });
}

void Cart::announce() const { kit::NotificationCenter::defaultCenter().post(SessionNotifications::changeItemBadge); }

void Cart::store(kit::Json lines) const {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set(storeKey, std::move(lines));
    defaults.synchronize();
    announce();
}
