#pragma once

#include "sandbox/SandboxJson.h"
#include "sandbox/ShopRecords.h"
#include "sandbox/StateLock.h"
#include "sandbox/UploadStore.h"
#include "sandbox/UserLedger.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace sandbox {

// Everything the sandbox shop knows, behind one reader-writer lock: catalogue and periods, users
// and tokens, coins, purchases with their numbers, draws, the day's key, configuration, notices
// and what the client reported. Callers hold `mutex()` while they use it (the server does per
// request): shared while they call only const members, exclusive otherwise. No const member
// changes anything, so readers may run side by side. Reading the clock is reported to a
// ClockWatch, so that answers built from the state know when time alone changes them.
class ShopState {
public:
    using Clock = std::function<std::int64_t()>;  // Unix time in milliseconds

    struct Options {
        std::uint64_t seed = 1;
        int countdownSeconds = 60;
    };

    // `seedData` holds "categories", "products", "banners", "users" and "config" (sandbox/data).
    ShopState(Json seedData, Options options, Clock clock = systemClock);

    static std::int64_t systemClock();
    static constexpr std::int64_t kFirstNumber = 10000001;
    static constexpr size_t kDrawPurchases = 50;

    StateLock& mutex() { return mutex_; }

    // Back to the seed: catalogue, history, users, configuration, key and clock offset.
    void reset();

    std::int64_t nowMs() const;
    void setClockOffset(std::int64_t milliseconds) { clockOffsetMs_ = milliseconds; }

    // The key requests are signed with, and its cipher text.
    const std::string& key() const { return key_; }
    std::string cipher() const;
    void rotateKey();

    // Catalogue.
    const std::vector<Category>& categories() const { return categories_; }
    const Json& banners() const { return banners_; }
    const Product* product(const std::string& pid) const;
    const Period* period(const std::string& pnid) const;
    const Period* runningPeriod(const std::string& pid) const;
    const Period* previousPeriod(const Period& period) const;
    std::vector<const Period*> runningPeriods(const std::string& ptid) const;  // "" or "0": all
    std::vector<const Period*> closedPeriods(size_t most = SIZE_MAX) const;    // newest first
    std::vector<const Period*> closedPeriodsOf(const std::string& pid) const;  // newest first
    bool isAnnounced(const Period& period) const;

    // Purchases.
    const Purchase* purchase(std::int64_t id) const;
    std::vector<const Purchase*> purchasesOf(const std::string& pnid) const;  // newest first
    std::vector<const Purchase*> purchasesOf(const std::string& pnid, const std::string& uid) const;
    // Sells up to `shares` shares (fewer when fewer remain) at the current time; closing the
    // period draws its lucky number and opens the product's next period. Empty when nothing sold.
    std::optional<Purchase> buy(const std::string& uid, const std::string& pnid, int shares);
    // Sells every remaining share to `uid`, or to a simulated buyer when it is empty. With
    // `buyerWins` the sale is timed, a few milliseconds from now at most, so that the draw it
    // closes gives one of the numbers it sells.
    std::optional<Purchase> sellOut(const std::string& pnid, const std::string& uid = "", bool buyerWins = false);

    // Orders. `createOrder` checks the order against the catalogue and the buyer's coins and
    // answers the stored order or why there is none. `settleOrder` takes the coin part, sells the
    // shares (shares a period can no longer sell come back as coins) and marks the order paid;
    // it answers why it could not, or "" when it did.
    struct OrderAttempt {
        const ShopOrder* order = nullptr;
        std::string error;
    };
    OrderAttempt createOrder(ShopOrder order);
    std::string settleOrder(const std::string& outTradeNo, std::int64_t channelPaid);
    const ShopOrder* order(const std::string& outTradeNo) const;
    // What the next payment at the sandbox's wallet or aggregator does: "paid" (default),
    // "failed", "cancelled", "forged", "none" or "replay"; and how the wallet returns
    // ("callback", "address" or "later"). Kept until changed or reset.
    Json& paymentScript() { return paymentScript_; }
    const Json& paymentScript() const { return paymentScript_; }
    // The genuine results the services gave for payments, oldest first: {"wallet": [result
    // dictionary...], "aggregator": [result...]}.
    Json& paidResults() { return paidResults_; }
    const Json& paidResults() const { return paidResults_; }

    // Top-ups. `createTopUp` stores an order for `amount` coins (at least 1) paid through `type`;
    // `settleTopUp` adds the coins once the channel paid the whole amount, once per order, and
    // records the top-up. Each answers why it could not, or an empty error.
    struct TopUpAttempt {
        const TopUpOrder* order = nullptr;
        std::string error;
    };
    TopUpAttempt createTopUp(const std::string& uid, std::int64_t amount, const std::string& type);
    std::string settleTopUp(const std::string& outTradeNo, std::int64_t paid);

    // Top-ups paid, coins frozen by no-win-no-charge periods and the delivery state of prizes.
    UserLedger& ledger() { return ledger_; }
    const UserLedger& ledger() const { return ledger_; }
    // Frozen coins stay frozen this long after the draw that froze them.
    static constexpr std::int64_t kFrozenMs = 24LL * 3600 * 1000;
    // Turns the frozen coins whose day has passed back into coins.
    void releaseFrozen();
    // The announced periods `uid` won, newest first.
    std::vector<const Period*> winsOf(const std::string& uid) const;

    // Users.
    ShopUser* user(const std::string& uid);
    const ShopUser* user(const std::string& uid) const;
    ShopUser* userByMobile(const std::string& mobile);
    const ShopUser* userByMobile(const std::string& mobile) const;
    ShopUser* userBySocialToken(const std::string& wxToken, const std::string& qqToken);
    const ShopUser* userBySocialToken(const std::string& wxToken, const std::string& qqToken) const;
    ShopUser& addUser(const std::string& mobile, const std::string& password, std::int64_t money,
                      const std::string& nickname);
    const ShopUser* randomBot();

    // Texts the client fetches: "conf", "notice", "update" objects of the seed configuration.
    Json& config() { return config_; }
    const Json& config() const { return config_; }

    // One-time codes sent by text message, by mobile number.
    std::string sendSmsCode(const std::string& mobile);
    std::optional<std::string> smsCode(const std::string& mobile) const;

    // Texts the client reported as unreadable answers.
    std::vector<std::string>& debugReports() { return debugReports_; }
    const std::vector<std::string>& debugReports() const { return debugReports_; }

    // Pictures users uploaded, and the feedback they sent, oldest first.
    UploadStore& uploads() { return uploads_; }
    const UploadStore& uploads() const { return uploads_; }
    std::vector<Feedback>& feedback() { return feedback_; }
    const std::vector<Feedback>& feedback() const { return feedback_; }

    // Winners' posts, oldest first; at most one per period.
    std::vector<BaskPost>& baskPosts() { return baskPosts_; }
    const std::vector<BaskPost>& baskPosts() const { return baskPosts_; }
    const BaskPost* baskPostOf(const std::string& pnid) const;
    // The posts about product `pid`, else (`pid` empty) the posts of `uid`, newest first.
    std::vector<const BaskPost*> baskPostsFor(const std::string& pid, const std::string& uid) const;

    std::mt19937_64& random() { return random_; }
    int countdownSeconds() const { return options_.countdownSeconds; }

private:
    void loadSeed();
    void seedHistory();
    // One post by the winner of each period the seeded history announced.
    void seedBaskPosts();
    Period& openPeriod(const Product& product, int proNo);
    void closePeriod(Period& period, std::int64_t nowMs);
    // The number a draw of `drawSum` gives in a period of `shares` shares.
    static std::int64_t luckyNumberOf(std::int64_t drawSum, int shares) { return drawSum % shares + kFirstNumber; }
    // The first time from `fromMs` on at which a purchase of every remaining share of `period`
    // would draw one of those shares' numbers.
    std::int64_t winningSaleTime(const Period& period, std::int64_t fromMs) const;
    // Freezes what the losers of a no-win-no-charge period paid, per buyer.
    void freezeLosersOf(const Period& period);
    std::optional<Purchase> sell(const std::string& uid, Period& period, int shares, std::int64_t timeMs);
    Period* mutablePeriod(const std::string& pnid);
    // The periods of product `pid` in the order they were opened.
    const std::vector<size_t>& periodsOfProduct(const std::string& pid) const;

    // Closed periods newest first (by sell-out time, then in the order they were opened).
    struct NewestFirst {
        const std::deque<Period>* periods;
        bool operator()(size_t a, size_t b) const {
            const std::int64_t soldA = (*periods)[a].soldOutMs, soldB = (*periods)[b].soldOutMs;
            return soldA != soldB ? soldA > soldB : a < b;
        }
    };

    StateLock mutex_;
    const Json seed_;
    const Options options_;
    const Clock clock_;
    std::int64_t clockOffsetMs_ = 0;
    std::mt19937_64 random_;
    int keyGeneration_ = 0;
    std::string key_;

    std::vector<Category> categories_;
    std::vector<Product> products_;
    std::deque<Period> periods_;
    // Indexes into products_ and periods_, so that no lookup walks the whole catalogue.
    std::unordered_map<std::string, size_t> productIndex_;
    std::unordered_map<std::string, size_t> periodIndex_;
    std::unordered_map<std::string, std::vector<size_t>> periodsByProduct_;
    std::set<size_t, NewestFirst> closedPeriods_{NewestFirst{&periods_}};
    std::vector<Purchase> purchases_;  // in the order they happened
    std::deque<ShopUser> users_;
    std::int64_t nextPeriodId_ = 0;
    std::int64_t nextUserId_ = 0;
    Json banners_;
    Json config_;
    std::map<std::string, std::string> smsCodes_;
    std::vector<std::string> debugReports_;
    UploadStore uploads_;
    std::vector<Feedback> feedback_;
    std::vector<BaskPost> baskPosts_;
    std::map<std::string, ShopOrder> orders_;
    std::int64_t nextOrderId_ = 0;
    Json paymentScript_;
    Json paidResults_;
    UserLedger ledger_;
};

}  // namespace sandbox
