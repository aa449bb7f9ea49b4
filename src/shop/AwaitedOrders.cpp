/*
 * Keeps the awaited orders as a JSON array in the standard user defaults, each entry holding the
 * order number, amount, kind, hand-over time and, optionally, what it bought. Every read goes
 * through liveOrders, which drops unreadable and expired entries, and every write replaces the
 * whole array and synchronizes at once. await removes any entry with the same number and appends
 * the new one, so the array stays oldest first and trimming cuts from the front. settle removes
 * the matching entry only when its amount matches.
 */
#include "shop/AwaitedOrders.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/UserDefaults.h"

#include <utility>

namespace {

constexpr const char* storeKey = "awaitedOrders";

// Any kind other than purchase is stored as "topUp"; isReadable and settle accept exactly these
// two strings.
const char* kindText(PaymentKind kind) { return kind == PaymentKind::purchase ? "purchase" : "topUp"; }

// An entry counts only with a numeric hand-over time, a non-empty order number and one of the two
// kind strings.
bool isReadable(const kit::Json& order) {
    const std::string kind = kit::displayText(order, "kind");
    return order.is_object() && order.contains("handed_over_at") && order["handed_over_at"].is_number() &&
           !kit::displayText(order, "out_trade_no").empty() && (kind == "purchase" || kind == "topUp");
}

// The stored orders still within their day, oldest first; an entry that cannot be read is
// dropped rather than trusted.
kit::Json liveOrders() {
    const kit::Json stored = kit::UserDefaults::standard().object(storeKey);
    kit::Json live = kit::Json::array();
    if (!stored.is_array()) return live;
    const double now = kit::Clock::now();
    // The age must be strictly below lifetimeSeconds, so an entry handed over exactly a day ago is
    // already dropped.
    for (const kit::Json& order : stored)
        if (isReadable(order) && now - order["handed_over_at"].get<double>() < AwaitedOrders::lifetimeSeconds)
            live.push_back(order);
    return live;
}

// At once in the file: the wallet may return to a client that is started afresh.
void store(kit::Json orders) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set(storeKey, std::move(orders));
    defaults.synchronize();
}

}  // namespace

std::string AwaitedOrders::orderNumberOf(const kit::Json& orderAnswer) {
    return kit::displayText(orderAnswer, "out_trade_no");
}

void AwaitedOrders::await(const std::string& outTradeNo, const std::string& amount, PaymentKind kind,
                          const kit::Json& bought) {
    if (outTradeNo.empty()) return;
    kit::Json orders = kit::Json::array();
    // An older entry with the same number is dropped, so awaiting an order again refreshes its
    // amount and time instead of duplicating it.
    for (kit::Json& order : liveOrders())
        if (kit::displayText(order, "out_trade_no") != outTradeNo) orders.push_back(std::move(order));
    kit::Json order = {{"out_trade_no", outTradeNo},
                       {"amount", amount},
                       {"kind", kindText(kind)},
                       {"handed_over_at", kit::Clock::now()}};
    if (bought.is_array()) order["bought"] = bought;
    orders.push_back(std::move(order));
    // Keeps the newest `capacity` entries: with 9 after appending and capacity 8, only the first,
    // oldest entry is erased.
    if (orders.size() > capacity) orders.erase(orders.begin(), orders.end() - static_cast<std::ptrdiff_t>(capacity));
    store(std::move(orders));
}

std::optional<AwaitedOrders::Settled> AwaitedOrders::settle(const std::string& outTradeNo, const std::string& amount) {
    kit::Json orders = liveOrders();
    for (auto order = orders.begin(); order != orders.end(); ++order) {
        // An empty order number matches no entry.
        if (outTradeNo.empty() || kit::displayText(*order, "out_trade_no") != outTradeNo) continue;
        // A wrong amount returns without storing, so the entry stays awaited for its own amount.
        if (kit::displayText(*order, "amount") != amount) return std::nullopt;
        Settled settled{
            .kind = kit::displayText(*order, "kind") == "purchase" ? PaymentKind::purchase : PaymentKind::topUp,
            // Kept before orders said what they bought, or unreadable: not known.
            .bought = order->contains("bought") && (*order)["bought"].is_array() ? (*order)["bought"] : kit::Json()};
        // The removal is written at once, so the same result cannot settle twice; expired entries
        // pruned by liveOrders are dropped from the store too.
        orders.erase(order);
        store(std::move(orders));
        return settled;
    }
    return std::nullopt;
}
