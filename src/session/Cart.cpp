/*
 * Keeps the cart as a JSON array in the user store and rewrites the whole array on each change.
 * Every mutator reads lines(), edits that copy and hands it to store(), which saves, flushes and
 * posts changeItemBadge. Additions arrive only through the addShopCartDispose notification, which
 * the single shared instance subscribes to in its constructor and turns into merge. The static
 * helpers compute totals and order deductions on any array of lines without touching the store,
 * and takeOut combines lines() with withoutBought.
 */
#include "session/Cart.h"

#include "session/AppConfig.h"
#include "session/SessionNotifications.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

namespace {

constexpr const char* storeKey = "shopCartMArr";
// The bound that share sums saturate at, held as long long so that an addition can pass it before
// being clamped.
constexpr long long intMax = std::numeric_limits<int>::max();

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
    // A function-local static built on first use: its constructor starts the add-to-cart
    // observation, so posted records are merged only once shared() has been called.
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
    for (const kit::Json& line : stored) {
        if (!line.is_object()) continue;
        cart.push_back(line);
        // A count below 1 (written by an older client, say) would lower what the order costs.
        if (line.contains("shopNum") && kit::intValue(line["shopNum"]) < 1) cart.back()["shopNum"] = "1";
    }
    return cart;
}

size_t Cart::count() const { return lines().size(); }

int Cart::sharesOf(const kit::Json& line) { return std::max(1, kit::intValue(kit::textOf(line, "shopNum"))); }

int Cart::totalShares() const { return totalShares(lines()); }

int Cart::totalShares(const kit::Json& lines) {
    long long total = 0;
    for (const kit::Json& line : lines)
        if (line.is_object() && line.contains("shopNum")) total = std::min(total + sharesOf(line), intMax);
    return static_cast<int>(total);
}

kit::Json Cart::boughtBy(const kit::Json& lines) {
    kit::Json bought = kit::Json::array();
    for (const kit::Json& line : lines)
        if (line.is_object())
            bought.push_back({{"p_id", kit::textOf(line, "p_id")}, {"shopNum", std::to_string(sharesOf(line))}});
    return bought;
}

kit::Json Cart::withoutBought(const kit::Json& lines, const kit::Json& bought) {
    // The shares still owed per product id: repeated entries of one product add up, and a negative
    // count adds 0.
    std::map<std::string, long long> owed;
    if (bought.is_array())
        for (const kit::Json& entry : bought)
            if (entry.is_object())
                owed[kit::textOf(entry, "p_id")] += std::max(0, kit::intValue(kit::textOf(entry, "shopNum")));
    kit::Json left = kit::Json::array();
    for (const kit::Json& line : lines) {
        const auto product = line.is_object() ? owed.find(kit::textOf(line, "p_id")) : owed.end();
        if (product == owed.end() || product->second == 0) {
            left.push_back(line);
            continue;
        }
        const int shares = sharesOf(line);
        // Example: a line of 5 shares against 3 owed keeps 2; against 8 owed the line goes and 3
        // stay owed for a later line of the same product.
        const long long taken = std::min<long long>(shares, product->second);
        product->second -= taken;
        if (taken == shares) continue;
        left.push_back(line);
        left.back()["shopNum"] = std::to_string(shares - taken);
    }
    return left;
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
    // Example: a default of 10 with 30 open shares gives 10, and 4 open shares give 4; 0 or an
    // unreadable re_num still gives 1.
    int count = std::max(1, std::min(buyDefault, remaining));

    const std::string productId = kit::textOf(record, "p_id");
    for (auto line = cart.begin(); line != cart.end(); ++line) {
        if (kit::textOf(*line, "p_id") != productId) continue;
        // Example: 25 in the cart plus 10 new, with 30 open shares and a maximum of 500, gives 30;
        // the open shares cap before the purchase maximum does.
        long long total = std::min(static_cast<long long>(sharesOf(*line)) + count, intMax);
        total = std::min<long long>(total, remaining);
        count = std::max(1, static_cast<int>(std::min<long long>(total, buyMax)));
        // erase invalidates the iterator, so the loop must stop here, and only the first line of
        // the product is replaced.
        cart.erase(line);
        break;
    }

    kit::Json line = lineFrom(record);
    line["shopNum"] = std::to_string(count);
    // Front insertion keeps the newest-first order.
    cart.insert(cart.begin(), std::move(line));
    store(std::move(cart));
}

void Cart::setShares(size_t index, const std::string& shopNum) {
    kit::Json cart = lines();
    if (index >= cart.size()) return;
    cart[index]["shopNum"] = std::to_string(std::max(1, kit::intValue(shopNum)));
    store(std::move(cart));
}

void Cart::remove(size_t index) {
    kit::Json cart = lines();
    if (index >= cart.size()) return;
    cart.erase(index);
    store(std::move(cart));
}

void Cart::takeOut(const kit::Json& bought) { store(withoutBought(lines(), bought)); }

void Cart::clear() { store(kit::Json::array()); }

kit::Observation Cart::observe(std::function<void()> changed) const {
    return kit::NotificationCenter::defaultCenter().observe(
        SessionNotifications::changeItemBadge, [changed = std::move(changed)](const kit::Json&) { changed(); });
}

void Cart::announce() const { kit::NotificationCenter::defaultCenter().post(SessionNotifications::changeItemBadge); }

void Cart::store(kit::Json lines) const {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set(storeKey, std::move(lines));
    defaults.synchronize(kit::UserDefaults::FailureTelling::always);  // every change is the user's
    // Posted only after the flush, so observers that read lines() see the new array.
    announce();
}
