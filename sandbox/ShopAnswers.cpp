/*
 * Turns the state's records into the JSON objects the client reads, with every number written as a
 * string. productRecord is the base: drawRecord adds one period's announcement to it, and
 * purchaseRecord, winRecord and baskRecord build on drawRecord. detail and calculation add
 * "succeed" and "msg" keys. Each address is built from baseUrl_ by the small URL helpers. Each
 * method only reads the state, and a missing product, user or period turns its fields into empty
 * strings rather than failing.
 */
#include "sandbox/ShopAnswers.h"

#include "sandbox/QueryString.h"
#include "sandbox/ShanghaiTime.h"

#include <algorithm>

namespace sandbox {

namespace {

// Wraps an integer as a JSON string, because the client reads every count and id as text.
Json text(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string ShopAnswers::absoluteUrl(const std::string& address) const {
    // Only a leading "/" is prefixed: "/a.png" becomes baseUrl_ + "/a.png", while an empty or full
    // address passes through unchanged.
    return !address.empty() && address.front() == '/' ? baseUrl_ + address : address;
}

std::string ShopAnswers::pictureUrl(const std::string& name) const { return baseUrl_ + "/sandbox/img/" + name; }

std::string ShopAnswers::productPictureUrl(const std::string& pid, int index) const {
    return pictureUrl("product-" + pid + "-" + std::to_string(index) + ".png");
}

std::string ShopAnswers::uploadUrl(const std::string& name) const { return baseUrl_ + UploadStore::kPath + name; }

std::string ShopAnswers::avatarUrl(const std::string& uid) const {
    const ShopUser* user = state_.user(uid);
    // An uploaded avatar wins; a user who is unknown or never uploaded one gets the
    // "avatar-<uid>.png" picture.
    if (user && !user->avatar.empty()) return uploadUrl(user->avatar);
    return pictureUrl("avatar-" + uid + ".png");
}

Json ShopAnswers::productRecord(const Period& period) const {
    const Product* product = state_.product(period.pid);
    // A period whose product is missing still gets a record, with an empty title.
    const std::string title = product ? product->title : "";
    Json record = Json::object();
    record["p_id"] = period.pid;
    record["pn_id"] = period.pnid;
    record["pro_no"] = text(period.proNo);
    record["title"] = title;
    record["img"] = productPictureUrl(period.pid, 1);
    record["num"] = text(period.shares);
    record["re_num"] = text(period.shares - period.sold);
    record["buy_num"] = text(period.sold);
    record["detail"] = baseUrl_ + "/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=" + encodeQueryComponent(period.pnid) +
                       "&p_id=" + encodeQueryComponent(period.pid) + "&pro_no=" + std::to_string(period.proNo);
    return record;
}

void ShopAnswers::addAnnouncement(Json& record, const Period& period) const {
    const bool announced = state_.isAnnounced(period);
    const ShopUser* winner = announced ? state_.user(period.winnerUid) : nullptr;
    const Product* product = state_.product(period.pid);
    // This is the announce time in Unix seconds, rounded up, not a remaining time: announceMs 1500
    // gives "2". An open period has announceMs 0 and gives "0".
    record["announce_countdown"] = text((period.announceMs + 999) / 1000);
    // The winner's keys fill only once isAnnounced holds; the period number and product title are
    // filled even before that.
    record["announce_name"] = winner ? winner->nickname : "";
    record["announce_id"] = winner ? winner->uid : "";
    record["announce_img"] = winner ? avatarUrl(winner->uid) : "";
    // The lucky number and the winner's share count stay "" until announced, even though
    // closePeriod already fixed them.
    record["announce_no"] = announced ? text(period.luckyNumber) : Json("");
    record["announce_num"] = announced ? text(period.winnerShares) : Json("");
    record["announce_time"] = announced ? ShanghaiTime::fromMilliseconds(period.announceMs).dateTime() : "";
    record["announce_pn_id"] = period.pnid;
    record["announce_title"] = product ? product->title : "";
    record["ip"] = winner ? winner->ip : "";
}

Json ShopAnswers::drawRecord(const Period& period) const {
    Json record = productRecord(period);
    addAnnouncement(record, period);
    return record;
}

Json ShopAnswers::detail(const Period& period) const {
    Json answer = Json::object();
    answer["succeed"] = "1";
    answer["msg"] = "";
    // update merges the product record's keys into the answer beside succeed and msg.
    answer.update(productRecord(period));
    answer["announce_status"] = period.closed ? "1" : "0";
    // While a period sells, the announcement is the one of the product's previous period.
    if (period.closed) {
        addAnnouncement(answer, period);
    } else if (const Period* previous = state_.previousPeriod(period)) {
        addAnnouncement(answer, *previous);
    }
    Json pictures = Json::array();
    const Product* product = state_.product(period.pid);
    // An unknown product still gets one picture address.
    for (int i = 1; i <= (product ? product->pictures : 1); ++i) pictures.push_back(productPictureUrl(period.pid, i));
    answer["img_content"] = pictures;
    // For a running period this is the period itself, so the new_* keys then repeat its own
    // values.
    if (const Period* running = state_.runningPeriod(period.pid)) {
        const Json next = productRecord(*running);
        answer["new_pn_id"] = next["pn_id"];
        answer["new_p_id"] = next["p_id"];
        answer["new_pro_no"] = next["pro_no"];
        answer["new_detail"] = next["detail"];
        answer["new_title"] = next["title"];
    } else {
        // Without a running period only new_pn_id is set, as an empty string.
        answer["new_pn_id"] = "";
    }
    return answer;
}

Json ShopAnswers::participation(const Purchase& purchase) const {
    const ShopUser* buyer = state_.user(purchase.uid);
    Json record = Json::object();
    record["img"] = avatarUrl(purchase.uid);
    record["nickname"] = buyer ? buyer->nickname : "";
    record["ip"] = buyer ? buyer->ip : "";
    record["num"] = text(purchase.shares);
    record["rec_time"] = ShanghaiTime::fromMilliseconds(purchase.timeMs).dateTime();
    record["u_id"] = purchase.uid;
    return record;
}

Json ShopAnswers::purchaseTime(const Purchase& purchase) const {
    const ShanghaiTime time = ShanghaiTime::fromMilliseconds(purchase.timeMs);
    const ShopUser* buyer = state_.user(purchase.uid);
    Json record = Json::object();
    record["date"] = time.date();
    record["time"] = time.clock();
    record["yiju"] = text(time.drawValue());
    record["user"] = buyer ? buyer->nickname : "";
    return record;
}

// The calculation page: the summed purchases, a few newer ones above them and a few older below.
Json ShopAnswers::calculation(const Period& period) const {
    constexpr std::int64_t kNeighbours = 5;
    Json top = Json::array();
    Json jackpot = Json::array();
    Json footer = Json::array();
    if (!period.drawPurchaseIds.empty()) {
        // drawPurchaseIds is newest first, so front is the newest summed purchase and back the
        // oldest.
        const std::int64_t newest = period.drawPurchaseIds.front();
        const std::int64_t oldest = period.drawPurchaseIds.back();
        // Purchase ids are consecutive across the site, so ids just above the newest are the sales
        // made after the draw. With draw ids 30 down to 11, top tries 35 to 31 and footer tries 10
        // to 6. Ids not yet sold are skipped.
        for (std::int64_t id = newest + kNeighbours; id > newest; --id)
            if (const Purchase* purchase = state_.purchase(id)) top.push_back(purchaseTime(*purchase));
        for (std::int64_t id : period.drawPurchaseIds)
            if (const Purchase* purchase = state_.purchase(id)) jackpot.push_back(purchaseTime(*purchase));
        // The lower bound stops at id 1, the first purchase, so a draw near the start of the
        // history gets a shorter footer.
        for (std::int64_t id = oldest - 1; id >= std::max<std::int64_t>(1, oldest - kNeighbours); --id)
            if (const Purchase* purchase = state_.purchase(id)) footer.push_back(purchaseTime(*purchase));
    }
    Json answer = Json::object();
    answer["succeed"] = "1";
    answer["msg"] = "";
    answer["top"] = top;
    answer["jackpot"] = jackpot;
    answer["footer"] = footer;
    answer["announce_sum"] = text(period.drawSum);
    answer["num"] = text(period.shares);
    answer["yu"] = text(period.remainder);
    answer["announce_num"] = text(period.luckyNumber);
    answer["announce_time"] = ShanghaiTime::fromMilliseconds(period.announceMs).dateTime();
    return answer;
}

Json ShopAnswers::purchaseRecord(const Period& period, const std::string& uid) const {
    Json record = drawRecord(period);
    int shares = 0;
    // Adds up every purchase this user made in the period; a user who bought nothing gets "0".
    for (const Purchase* purchase : state_.purchasesOf(period.pnid, uid)) shares += purchase->shares;
    record["self_num"] = text(shares);
    record["type"] = period.closed ? "finish" : "underway";
    return record;
}

Json ShopAnswers::topUpRecord(const TopUp& topUp) const {
    const ShanghaiTime time = ShanghaiTime::fromMilliseconds(topUp.timeMs);
    // The clock text is cut to its first eight characters, HH:MM:SS, dropping the milliseconds.
    return Json{{"title", "充值" + std::to_string(topUp.amount) + "夺宝币"},
                {"time", time.date() + " " + time.clock().substr(0, 8)}};
}

Json ShopAnswers::frozenRecord(const FrozenCoins& coins) const {
    const Period* period = state_.period(coins.pnid);
    // Coins frozen for an unknown period still give a record, with empty img and title.
    const Product* product = period ? state_.product(period->pid) : nullptr;
    const ShanghaiTime time = ShanghaiTime::fromMilliseconds(coins.unfreezeMs);
    return Json{{"img", period ? productPictureUrl(period->pid, 1) : ""},
                {"title", product ? product->title : ""},
                {"money", text(coins.amount)},
                {"time", time.date() + " " + time.clock().substr(0, 8)}};
}

Json ShopAnswers::shippingRecord(const Period& period) const {
    const Product* product = state_.product(period.pid);
    return Json{{"img", productPictureUrl(period.pid, 1)},
                {"title", product ? product->title : ""},
                {"status", state_.ledger().shippingState(period.pnid)}};
}

Json ShopAnswers::winRecord(const Period& period) const {
    Json record = drawRecord(period);
    // Only the first post found for the period counts.
    record["status"] = state_.baskPostOf(period.pnid) ? "1" : "0";
    return record;
}

Json ShopAnswers::baskRecord(const BaskPost& post) const {
    const Period* period = state_.period(post.pnid);
    // Without its period, the post's record holds only the keys set below, and name is empty.
    Json record = period ? drawRecord(*period) : Json::object();
    const Product* product = period ? state_.product(period->pid) : nullptr;
    record["name"] = period ? "(第" + std::to_string(period->proNo) + "期)" + (product ? product->title : "") : "";
    record["bask_time"] = ShanghaiTime::fromMilliseconds(post.timeMs).dateTime();
    record["text"] = post.text;
    Json pictures = Json::array();
    // Seeded posts name pictures of the shelf, so they resolve under /sandbox/img/; user posts
    // name uploads.
    for (const std::string& name : post.pictures) pictures.push_back(post.seeded ? pictureUrl(name) : uploadUrl(name));
    record["bask_img"] = pictures;
    return record;
}

}  // namespace sandbox
