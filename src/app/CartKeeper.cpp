/*
 * Merges one add-to-cart record into the cart stored under `shopCartMArr`, one line per `p_id`,
 * then posts `changeItemBadge`. The merged line moves to the front, and its quantity is capped by
 * the stock left (`re_num`) and the configured maximum.
 */
#include "app/CartKeeper.h"

#include "app/AppConfig.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"

#include <string>

namespace {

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

// A record that is not an object changes nothing, and a stored cart that is not an array is
// replaced by an empty one.
void CartKeeper::handleAddShopCart(const kit::Json& record) {
    if (!record.is_object()) return;
    auto& defaults = kit::UserDefaults::standard();
    kit::Json cart = defaults.object("shopCartMArr");
    if (!cart.is_array()) cart = kit::Json::array();

    const int buyDefault = AppConfig::buyDefault();
    const int buyMax = AppConfig::buyMAX();
    const int remaining = kit::intValue(kit::textOf(record, "re_num"));
    // The first quantity is the configured default, or the stock left if that is smaller; for
    // example, a default of 1 with 5 left gives 1.
    int count = remaining > buyDefault ? buyDefault : remaining;

    const std::string productId = kit::textOf(record, "p_id");
    // Only the first line with the same `p_id` is merged. With 3 already in the cart and 5 left, 3
    // + 1 = 4 stays under the stock and is then capped at `buyMAX`.
    for (auto line = cart.begin(); line != cart.end(); ++line) {
        if (kit::textOf(*line, "p_id") != productId) continue;
        int total = kit::intValue(kit::textOf(*line, "shopNum")) + count;
        if (total > remaining) total = remaining;
        count = total > buyMax ? buyMax : total;
        // The old line is erased and the merged one is put back at the front, so the newest
        // addition always comes first.
        cart.erase(line);
        break;
    }

    kit::Json line = lineFrom(record);
    line["shopNum"] = std::to_string(count);
    cart.insert(cart.begin(), std::move(line));
    defaults.set("shopCartMArr", std::move(cart));
    defaults.synchronize();
    kit::NotificationCenter::defaultCenter().post("changeItemBadge");
}
