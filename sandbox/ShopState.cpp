/*
 * Holds the whole sandbox shop in memory: products, their numbered periods, purchases, users,
 * orders, posts and the cipher key, all rebuilt by reset from the seed and options_.seed, so one
 * seed always gives the same shop. Periods and products live in vectors addressed by position
 * through periodIndex_, productIndex_ and periodsByProduct_. Selling goes through sell: a purchase
 * takes numbers from the period, and the last share closes the period, draws its lucky number from
 * the newest site-wide purchases and opens the product's next period. Time is clock_ plus
 * clockOffsetMs_.
 */
#include "sandbox/ShopState.h"

#include "sandbox/CipherEncoder.h"
#include "sandbox/ClockWatch.h"
#include "sandbox/ShanghaiTime.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace sandbox {

namespace {

// Durations below are in milliseconds.
constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kHour = 60 * kMinute;
// The first period gets pnid "20001"; reset restarts the count there.
constexpr std::int64_t kFirstPeriodId = 20001;

// Seed values may be text or numbers; a missing key gives the fallback.
std::string textOf(const Json& object, const char* key, const std::string& fallback = "") {
    // Integers come back as decimal text; floats, booleans, arrays and null give the fallback.
    if (!object.is_object() || !object.contains(key)) return fallback;
    const Json& value = object[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    return fallback;
}

std::int64_t integerOf(const Json& object, const char* key, std::int64_t fallback) {
    if (!object.is_object() || !object.contains(key)) return fallback;
    const Json& value = object[key];
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) {
        try {
            // stoll reads a leading number, so "12abc" gives 12. Text with no number, or a number
            // out of range, throws and gives the fallback.
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
            return fallback;
        }
    }
    return fallback;
}

}  // namespace

std::int64_t ShopState::systemClock() {
    using namespace std::chrono;
    // Wall clock milliseconds since the Unix epoch, used when no other clock is given.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

ShopState::ShopState(Json seedData, Options options, Clock clock)
    : seed_(std::move(seedData)), options_(options), clock_(std::move(clock)) {
    // The seed must be an object because reset reads its keys with value() on every call.
    if (!seed_.is_object()) throw std::invalid_argument("seed data must be a JSON object");
    reset();
}

void ShopState::reset() {
    // Seeding random_ first makes every token, number shuffle and seeded purchase below repeat for
    // the same options_.seed.
    clockOffsetMs_ = 0;
    random_.seed(options_.seed);
    // -1 so that rotateKey's increment makes the first key generation 0.
    keyGeneration_ = -1;
    rotateKey();
    categories_.clear();
    products_.clear();
    periods_.clear();
    productIndex_.clear();
    periodIndex_.clear();
    periodsByProduct_.clear();
    closedPeriods_.clear();
    purchases_.clear();
    users_.clear();
    smsCodes_.clear();
    debugReports_.clear();
    uploads_.clear();
    feedback_.clear();
    baskPosts_.clear();
    orders_.clear();
    ledger_.clear();
    nextOrderId_ = 1;
    paymentScript_ = Json{{"outcome", "paid"}, {"return", "callback"}};
    paidResults_ = Json{{"wallet", Json::array()}, {"aggregator", Json::array()}};
    nextPeriodId_ = kFirstPeriodId;
    nextUserId_ = 1;
    // The order matters: seedHistory needs the products, bots and first periods from loadSeed, and
    // seedBaskPosts needs the announced periods that seedHistory closes.
    loadSeed();
    seedHistory();
    seedBaskPosts();
}

std::int64_t ShopState::nowMs() const {
    const std::int64_t now = clock_() + clockOffsetMs_;
    // Every reading of the current time is reported to ClockWatch::noteChangeAt.
    ClockWatch::noteChangeAt(now);
    return now;
}

void ShopState::rotateKey() {
    ++keyGeneration_;
    // The key depends only on the seed and the generation, so after reset the same keys come back
    // in the same order.
    std::mt19937_64 keyRandom(options_.seed * 7919 + static_cast<std::uint64_t>(keyGeneration_));
    static constexpr std::string_view letters = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ";
    static constexpr std::string_view digits = "0123456789";
    // Both kinds of character, so that both halves of the cipher carry something.
    key_.clear();
    for (int i = 0; i < 16; ++i) {
        // Positions 1, 4, 7, 10 and 13 take a digit, so each key has 5 digits and 11 letters.
        const std::string_view from = (i % 3 == 1) ? digits : letters;
        key_ += from[keyRandom() % from.size()];
    }
}

std::string ShopState::cipher() const {
    return encodeCipher(key_, options_.seed + static_cast<std::uint64_t>(keyGeneration_));
}

void ShopState::loadSeed() {
    for (const Json& category : seed_.value("categories", Json::array()))
        categories_.push_back({textOf(category, "pt_id"), textOf(category, "name")});
    for (const Json& item : seed_.value("products", Json::array())) {
        Product product;
        product.pid = textOf(item, "p_id");
        product.ptid = textOf(item, "pt_id");
        product.title = textOf(item, "title");
        // A product's share count defaults to 100 and picture count to 3, and both are at least 1,
        // so a period always has a number to hand out.
        product.shares = static_cast<int>(std::max<std::int64_t>(1, integerOf(item, "num", 100)));
        product.pictures = static_cast<int>(std::max<std::int64_t>(1, integerOf(item, "pictures", 3)));
        product.free = item.value("free", false);
        product.hot = item.value("hot", false);
        // emplace keeps the first index when a p_id repeats, while the later product is still
        // stored.
        productIndex_.emplace(product.pid, products_.size());
        products_.push_back(product);
    }
    for (const Json& item : seed_.value("users", Json::array())) {
        ShopUser user;
        user.uid = textOf(item, "u_id");
        user.mobile = textOf(item, "mobile");
        user.password = textOf(item, "password");
        user.nickname = textOf(item, "nickname");
        user.ip = textOf(item, "ip");
        user.money = integerOf(item, "money", 0);
        user.bot = item.value("bot", false);
        user.token = "tk" + std::to_string(random_() % 1000000000);
        // nextUserId_ moves past the highest numeric seed uid, so added users never reuse one; a
        // uid that is not a number counts as 0.
        nextUserId_ = std::max(nextUserId_, integerOf(item, "u_id", 0) + 1);
        users_.push_back(user);
    }
    banners_ = seed_.value("banners", Json::array());
    config_ = seed_.value("config", Json::object());
    // Every product starts with period number 1 open.
    for (const Product& product : products_) openPeriod(product, 1);
}

// Gives every product its announced past periods and a running period partly sold, bought by
// the simulated buyers over the last day, so that lists, draws and calculations have content.
void ShopState::seedHistory() {
    struct Plan {
        size_t product;
        int shares;
    };
    std::vector<Plan> plans;
    for (size_t p = 0; p < products_.size(); ++p) {
        // products_ gets exactly one entry per seed item, so index p here is the same product.
        const Json& item = seed_.at("products").at(p);
        const int pastPeriods = static_cast<int>(integerOf(item, "past", 3));
        const int shares = products_[p].shares;
        // The running period ends 10 to 69 percent sold: with 100 shares and a draw of 25 it gets
        // 35, and with the default 3 past periods the total is 335.
        const int runningTarget = static_cast<int>(shares * (10 + random_() % 60) / 100);
        const int total = pastPeriods * shares + runningTarget;
        int sold = 0;
        while (sold < total) {
            // A purchase never crosses a period boundary: after 95 of 100 sold, at most 5 more go
            // in, so each past period is filled exactly and closes.
            const int inPeriod = shares - sold % shares;
            // With 100 shares a purchase wants 1 to 16 shares; with fewer than 6 shares, exactly
            // 1.
            const int wanted = 1 + static_cast<int>(random_() % std::max(1, shares / 6));
            const int bought = std::min({wanted, inPeriod, total - sold});
            plans.push_back({p, bought});
            sold += bought;
        }
    }
    // Interleave the products while each keeps its own purchases in order, so that every plan
    // buys exactly what it was planned to from the period running at that moment.
    std::vector<size_t> slots;
    for (const Plan& plan : plans) slots.push_back(plan.product);
    std::shuffle(slots.begin(), slots.end(), random_);
    std::vector<std::vector<int>> sharesByProduct(products_.size());
    for (const Plan& plan : plans) sharesByProduct[plan.product].push_back(plan.shares);
    std::vector<size_t> cursor(products_.size(), 0);

    // The last seeded sale lies before this end, so its countdown ends at least five minutes
    // before now and every seeded draw is already announced.
    const std::int64_t end = nowMs() - options_.countdownSeconds * 1000LL - 5 * kMinute;
    const std::int64_t start = end - 30 * kHour;
    // Each sale gets its own slot of length step, and the jitter stays below step, so the times
    // rise strictly with the purchase ids over 30 hours.
    const std::int64_t step = plans.empty() ? 0 : (end - start) / static_cast<std::int64_t>(plans.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::int64_t jitter =
            step > 1 ? static_cast<std::int64_t>(random_() % static_cast<std::uint64_t>(step)) : 0;
        const size_t p = slots[i];
        const ShopUser* bot = randomBot();
        // The running period is looked up again on each pass, because a sale that closes a period
        // appends a new one to periods_ and may move the vector's storage.
        Period* running = mutablePeriod(runningPeriod(products_[p].pid)->pnid);
        sell(bot ? bot->uid : "", *running, sharesByProduct[p][cursor[p]++],
             start + static_cast<std::int64_t>(i) * step + jitter);
    }
}

Period& ShopState::openPeriod(const Product& product, int proNo) {
    Period period;
    // The index is recorded before push_back, so it is the new period's position.
    period.pnid = std::to_string(nextPeriodId_++);
    period.pid = product.pid;
    period.proNo = proNo;
    period.shares = product.shares;
    // Numbers run from kFirstNumber up by one per share. The shuffle makes sell, which takes from
    // the back, hand them out in random order.
    for (int i = 0; i < product.shares; ++i) period.freeNumbers.push_back(kFirstNumber + i);
    std::shuffle(period.freeNumbers.begin(), period.freeNumbers.end(), random_);
    periodIndex_[period.pnid] = periods_.size();
    periodsByProduct_[period.pid].push_back(periods_.size());
    periods_.push_back(std::move(period));
    // The reference holds only until the next period is opened and periods_ grows.
    return periods_.back();
}

std::optional<Purchase> ShopState::sell(const std::string& uid, Period& period, int shares, std::int64_t timeMs) {
    const int available = period.shares - period.sold;
    // A closed period, a share count of zero or less, or a sold-out period gives no purchase; a
    // larger request is cut to what remains.
    if (period.closed || shares <= 0 || available <= 0) return std::nullopt;
    Purchase purchase;
    // Ids are 1 plus the purchase's position in purchases_, which is what purchase(id) relies on.
    purchase.id = static_cast<std::int64_t>(purchases_.size()) + 1;
    purchase.uid = uid;
    purchase.pnid = period.pnid;
    purchase.shares = std::min(shares, available);
    purchase.timeMs = timeMs;
    for (int i = 0; i < purchase.shares; ++i) {
        purchase.numbers.push_back(period.freeNumbers.back());
        period.freeNumbers.pop_back();
    }
    period.sold += purchase.shares;
    period.purchaseIds.push_back(purchase.id);
    // The purchase is stored before closePeriod so the draw sums it too.
    purchases_.push_back(purchase);
    if (period.sold == period.shares) closePeriod(period, timeMs);
    return purchase;
}

// The draw: the last purchases on the whole site (this one included) give the sum of their
// time values; its remainder by the period's shares, plus the first number, is the lucky number.
void ShopState::closePeriod(Period& period, std::int64_t nowMs) {
    period.closed = true;
    period.soldOutMs = nowMs;
    period.announceMs = nowMs + options_.countdownSeconds * 1000LL;
    // closedPeriods_ keeps period positions, not pnids, in its own comparator's order.
    closedPeriods_.insert(periodIndex_.at(period.pnid));
    period.drawSum = 0;
    period.drawPurchaseIds.clear();
    // Fewer stored purchases than kDrawPurchases just means all of them are summed.
    for (auto it = purchases_.rbegin(); it != purchases_.rend() && period.drawPurchaseIds.size() < kDrawPurchases;
         ++it) {
        period.drawPurchaseIds.push_back(it->id);
        period.drawSum += ShanghaiTime::fromMilliseconds(it->timeMs).drawValue();
    }
    period.remainder = period.drawSum % period.shares;
    period.luckyNumber = luckyNumberOf(period.drawSum, period.shares);
    period.winnerShares = 0;
    // Each number belongs to one purchase only, so at most one purchase matches the lucky number.
    for (const Purchase* purchase : purchasesOf(period.pnid)) {
        if (std::find(purchase->numbers.begin(), purchase->numbers.end(), period.luckyNumber) !=
            purchase->numbers.end())
            period.winnerUid = purchase->uid;
    }
    // winnerShares counts all the winner's shares in the period, not only the purchase that holds
    // the lucky number.
    for (const Purchase* purchase : purchasesOf(period.pnid, period.winnerUid)) period.winnerShares += purchase->shares;
    freezeLosersOf(period);

    // pid and proNo are copied first because openPeriod appends to periods_, which can move the
    // storage `period` refers to.
    const std::string pid = period.pid;
    const int proNo = period.proNo;
    if (const Product* owner = product(pid)) openPeriod(*owner, proNo + 1);
}

const Product* ShopState::product(const std::string& pid) const {
    const auto found = productIndex_.find(pid);
    // Both lookups give null for an unknown id.
    return found == productIndex_.end() ? nullptr : &products_[found->second];
}

const Period* ShopState::period(const std::string& pnid) const {
    const auto found = periodIndex_.find(pnid);
    return found == periodIndex_.end() ? nullptr : &periods_[found->second];
}

Period* ShopState::mutablePeriod(const std::string& pnid) {
    const auto found = periodIndex_.find(pnid);
    return found == periodIndex_.end() ? nullptr : &periods_[found->second];
}

const std::vector<size_t>& ShopState::periodsOfProduct(const std::string& pid) const {
    // An unknown product gets this empty list, so callers always get a reference they can loop
    // over.
    static const std::vector<size_t> none;
    const auto found = periodsByProduct_.find(pid);
    return found == periodsByProduct_.end() ? none : found->second;
}

const Period* ShopState::runningPeriod(const std::string& pid) const {
    const std::vector<size_t>& opened = periodsOfProduct(pid);
    // Searching from the newest period finds the open one at once, since earlier periods are
    // closed.
    for (auto index = opened.rbegin(); index != opened.rend(); ++index)
        if (!periods_[*index].closed) return &periods_[*index];
    return nullptr;
}

const Period* ShopState::previousPeriod(const Period& period) const {
    for (const size_t index : periodsOfProduct(period.pid))
        if (periods_[index].proNo == period.proNo - 1) return &periods_[index];
    return nullptr;
}

std::vector<const Period*> ShopState::runningPeriods(const std::string& ptid) const {
    std::vector<const Period*> result;
    for (const Product& product : products_) {
        // An empty ptid or "0" means every category. Products without an open period are skipped.
        if (!ptid.empty() && ptid != "0" && product.ptid != ptid) continue;
        if (const Period* running = runningPeriod(product.pid)) result.push_back(running);
    }
    return result;
}

std::vector<const Period*> ShopState::closedPeriods(size_t most) const {
    std::vector<const Period*> result;
    result.reserve(std::min(most, closedPeriods_.size()));
    // These are the first `most` periods in closedPeriods_'s own order.
    for (auto index = closedPeriods_.begin(); index != closedPeriods_.end() && result.size() < most; ++index)
        result.push_back(&periods_[*index]);
    return result;
}

std::vector<const Period*> ShopState::closedPeriodsOf(const std::string& pid) const {
    std::vector<size_t> closed;
    for (const size_t index : periodsOfProduct(pid))
        if (periods_[index].closed) closed.push_back(index);
    // Sorting with closedPeriods_'s comparator puts a product's periods in the same order as the
    // site-wide list.
    std::sort(closed.begin(), closed.end(), closedPeriods_.key_comp());
    std::vector<const Period*> result;
    for (const size_t index : closed) result.push_back(&periods_[index]);
    return result;
}

bool ShopState::isAnnounced(const Period& period) const {
    if (!period.closed) return false;
    // Once announced, a period stays so until the clock is set back (a change of the state).
    const bool announced = clock_() + clockOffsetMs_ >= period.announceMs;
    if (!announced) ClockWatch::noteChangeAt(period.announceMs);
    return announced;
}

const Purchase* ShopState::purchase(std::int64_t id) const {
    // Ids run from 1 to the number of purchases; anything else, including 0, gives null.
    if (id < 1 || id > static_cast<std::int64_t>(purchases_.size())) return nullptr;
    return &purchases_[static_cast<size_t>(id - 1)];
}

std::vector<const Purchase*> ShopState::purchasesOf(const std::string& pnid) const {
    std::vector<const Purchase*> result;
    if (const Period* bought = period(pnid))
        for (auto id = bought->purchaseIds.rbegin(); id != bought->purchaseIds.rend(); ++id)
            result.push_back(purchase(*id));
    return result;
}

std::vector<const Purchase*> ShopState::purchasesOf(const std::string& pnid, const std::string& uid) const {
    std::vector<const Purchase*> result;
    for (const Purchase* purchase : purchasesOf(pnid))
        if (purchase->uid == uid) result.push_back(purchase);
    return result;
}

std::optional<Purchase> ShopState::buy(const std::string& uid, const std::string& pnid, int shares) {
    Period* target = mutablePeriod(pnid);
    if (!target) return std::nullopt;
    // A live purchase is stamped with nowMs, so it joins the draws at the current shop time.
    return sell(uid, *target, shares, nowMs());
}

std::optional<Purchase> ShopState::sellOut(const std::string& pnid, const std::string& uid, bool buyerWins) {
    Period* target = mutablePeriod(pnid);
    // An empty uid picks a random bot; an unknown uid, or no bots, gives no purchase.
    const ShopUser* buyer = uid.empty() ? randomBot() : user(uid);
    if (!target || !buyer) return std::nullopt;
    const std::int64_t timeMs = buyerWins ? winningSaleTime(*target, nowMs()) : nowMs();
    // The sale takes all remaining shares; a period already sold out returns nullopt from sell.
    return sell(buyer->uid, *target, target->shares - target->sold, timeMs);
}

// Each millisecond later moves the draw's remainder on by one (more across a second), so the
// remaining numbers come up within about as many milliseconds as the period has shares.
std::int64_t ShopState::winningSaleTime(const Period& period, std::int64_t fromMs) const {
    std::int64_t earlierSum = 0;
    size_t counted = 0;
    // Only kDrawPurchases - 1 earlier purchases are summed, because the sale being timed will be
    // the last one the draw counts.
    for (auto it = purchases_.rbegin(); it != purchases_.rend() && counted + 1 < kDrawPurchases; ++it, ++counted)
        earlierSum += ShanghaiTime::fromMilliseconds(it->timeMs).drawValue();
    const auto& remaining = period.freeNumbers;
    const std::int64_t giveUpMs = fromMs + 60 * 1000;
    for (std::int64_t timeMs = fromMs; timeMs < giveUpMs; ++timeMs) {
        const std::int64_t sum = earlierSum + ShanghaiTime::fromMilliseconds(timeMs).drawValue();
        const std::int64_t lucky = luckyNumberOf(sum, period.shares);
        // The sale takes every remaining number, so a lucky number still among them means this
        // buyer wins.
        if (std::find(remaining.begin(), remaining.end(), lucky) != remaining.end()) return timeMs;
    }
    // If no millisecond in the next 60 seconds works, the sale happens at fromMs and the buyer may
    // lose.
    return fromMs;
}

const BaskPost* ShopState::baskPostOf(const std::string& pnid) const {
    // Only the first post for a period is returned.
    for (const BaskPost& post : baskPosts_)
        if (post.pnid == pnid) return &post;
    return nullptr;
}

std::vector<const BaskPost*> ShopState::baskPostsFor(const std::string& pid, const std::string& uid) const {
    std::vector<const BaskPost*> posts;
    for (auto post = baskPosts_.rbegin(); post != baskPosts_.rend(); ++post)
        if (pid.empty() ? !uid.empty() && post->uid == uid : post->pid == pid) posts.push_back(&*post);
    return posts;
}

void ShopState::seedBaskPosts() {
    static constexpr const char* kTexts[] = {"东西收到了，和图片上一模一样，一块钱就中了，太开心了！",
                                             "第一次中奖，物流很快，包装完好，继续支持！",
                                             "运气爆棚，晒一下我的奖品，大家也加油！"};
    std::vector<const Period*> announced = closedPeriods();
    // closedPeriods is used with its default argument.
    std::reverse(announced.begin(), announced.end());  // oldest first, as posts are kept
    size_t index = 0;
    for (const Period* period : announced) {
        // Only draws already announced with a known winner get a post.
        if (!isAnnounced(*period) || !user(period->winnerUid)) continue;
        const Product* product = this->product(period->pid);
        // The three texts are used in turn, and each post is dated a minute after its
        // announcement.
        BaskPost post{period->winnerUid,
                      period->pnid,
                      period->pid,
                      kTexts[index++ % std::size(kTexts)],
                      {},
                      period->announceMs + 60 * 1000};
        // At most two pictures, named after the product's shelf pictures.
        const int pictures = product ? std::min(product->pictures, 2) : 0;
        for (int i = 1; i <= pictures; ++i)
            post.pictures.push_back("product-" + period->pid + "-" + std::to_string(i) + ".png");
        post.seeded = true;
        baskPosts_.push_back(std::move(post));
    }
}

const ShopUser* ShopState::user(const std::string& uid) const {
    for (const ShopUser& user : users_)
        if (!uid.empty() && user.uid == uid) return &user;
    return nullptr;
}

// The writable overloads reuse the const search and remove const from its result, since users_
// itself is writable here.
ShopUser* ShopState::user(const std::string& uid) { return const_cast<ShopUser*>(std::as_const(*this).user(uid)); }

const ShopUser* ShopState::userByMobile(const std::string& mobile) const {
    for (const ShopUser& user : users_)
        if (!mobile.empty() && user.mobile == mobile) return &user;
    return nullptr;
}

ShopUser* ShopState::userByMobile(const std::string& mobile) {
    return const_cast<ShopUser*>(std::as_const(*this).userByMobile(mobile));
}

const ShopUser* ShopState::userBySocialToken(const std::string& wxToken, const std::string& qqToken) const {
    for (const ShopUser& user : users_) {
        // Users are checked in order, so the first one holding either token is returned.
        if (!wxToken.empty() && user.wxToken == wxToken) return &user;
        if (!qqToken.empty() && user.qqToken == qqToken) return &user;
    }
    return nullptr;
}

ShopUser* ShopState::userBySocialToken(const std::string& wxToken, const std::string& qqToken) {
    return const_cast<ShopUser*>(std::as_const(*this).userBySocialToken(wxToken, qqToken));
}

ShopUser& ShopState::addUser(const std::string& mobile, const std::string& password, std::int64_t money,
                             const std::string& nickname) {
    ShopUser user;
    user.uid = std::to_string(nextUserId_++);
    user.mobile = mobile;
    user.password = password;
    user.money = money;
    user.nickname =
        nickname.empty() ? (mobile.size() >= 11 ? mobile.substr(0, 3) + "****" + mobile.substr(7) : mobile) : nickname;
    user.ip = "(本地IP:127.0.*.*)";
    user.token = "tk" + std::to_string(random_() % 1000000000);
    users_.push_back(user);
    // The reference holds only until the next user is added, since users_ is a vector.
    return users_.back();
}

const ShopUser* ShopState::randomBot() {
    std::vector<const ShopUser*> bots;
    for (const ShopUser& user : users_)
        if (user.bot) bots.push_back(&user);
    // No random value is drawn when there are no bots.
    return bots.empty() ? nullptr : bots[random_() % bots.size()];
}

std::string ShopState::sendSmsCode(const std::string& mobile) {
    std::string code;
    for (int i = 0; i < 6; ++i) code += static_cast<char>('0' + random_() % 10);
    // A new code replaces the mobile's earlier one.
    smsCodes_[mobile] = code;
    return code;
}

std::optional<std::string> ShopState::smsCode(const std::string& mobile) const {
    const auto found = smsCodes_.find(mobile);
    if (found == smsCodes_.end()) return std::nullopt;
    return found->second;
}

ShopState::OrderAttempt ShopState::createOrder(ShopOrder order) {
    const ShopUser* buyer = user(order.uid);
    if (!buyer) return {nullptr, "用户不存在"};
    if (order.lines.empty()) return {nullptr, "购物车为空"};
    std::int64_t shares = 0;
    for (const OrderLine& line : order.lines) {
        const Period* target = period(line.pnid);
        // Lines are checked in order, and the first failing line decides the message.
        if (!target || target->closed) return {nullptr, "该期已结束，请选择最新一期"};
        if (line.shares < 1) return {nullptr, "购买人次有误"};
        if (line.shares > target->shares - target->sold) return {nullptr, "剩余人次不足"};
        shares += line.shares;
    }
    // One coin per share: 3 shares need total 3, which could be balance 1 plus channel 2.
    if (order.total != shares || order.balance < 0 || order.channel < 0 || order.balance + order.channel != order.total)
        return {nullptr, "订单金额有误"};
    // Coins are only checked here; settleOrder takes them.
    if (order.balance > buyer->money) return {nullptr, "夺宝币余额不足"};
    // The number joins the shop time and a running counter, so two orders in the same millisecond
    // still differ.
    order.outTradeNo = "SB" + std::to_string(nowMs()) + std::to_string(nextOrderId_++);
    order.paid = false;
    const std::string number = order.outTradeNo;
    return {&(orders_[number] = std::move(order)), ""};
}

std::string ShopState::settleOrder(const std::string& outTradeNo, std::int64_t channelPaid) {
    const auto found = orders_.find(outTradeNo);
    if (found == orders_.end()) return "订单不存在";
    ShopOrder& order = found->second;
    if (order.paid) return "订单已支付";
    // The channel amount must match the order exactly, and a settled order cannot be paid again.
    if (channelPaid != order.channel) return "支付金额有误";
    ShopUser* buyer = user(order.uid);
    if (!buyer) return "用户不存在";
    // The coins are checked again because the balance may have changed since the order was made.
    if (buyer->money < order.balance) return "夺宝币余额不足";
    buyer->money -= order.balance;
    for (const OrderLine& line : order.lines) {
        const auto sold = buy(order.uid, line.pnid, line.shares);
        // Shares that can no longer be sold come back as coins: a line of 5 shares with 3 sold
        // adds 2, and a closed period adds all 5.
        buyer->money += line.shares - (sold ? sold->shares : 0);
    }
    order.paid = true;
    return "";
}

const ShopOrder* ShopState::order(const std::string& outTradeNo) const {
    const auto found = orders_.find(outTradeNo);
    // Unknown order numbers give null.
    return found == orders_.end() ? nullptr : &found->second;
}

}  // namespace sandbox
