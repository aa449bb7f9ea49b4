/*
 * Checks the sandbox shop's draw against a clock the fixture controls. ShanghaiTime turns a Unix
 * time in milliseconds into the Shanghai time of day, packed as the digits HHmmssSSS. When a
 * period sells out, ShopState sums those values over the site's last fifty purchases. It takes the
 * sum modulo the product's share count and adds 10000001 to get the lucky number. Each ShopState
 * here is built from a JSON seed and reads the time through now_, so setting now_ moves the shop's
 * clock.
 */
#include "sandbox/ShanghaiTime.h"
#include "sandbox/ShopState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using sandbox::Json;
using sandbox::ShopState;

constexpr std::int64_t kNoonShanghai = 1714536000000;  // 2024-05-01 12:00:00.000 in Shanghai

TEST(ShanghaiTimeTest, DrawValueIsTheShanghaiTimeOfDayInMilliseconds) {
    struct Case {
        std::int64_t unixMs;
        std::int64_t value;
        const char* dateTime;
    };
    // Shanghai is eight hours ahead of UTC, so the third case is 15:59:59.999 in UTC yet
    // 23:59:59.999 locally, and two milliseconds later the value starts again from 1.
    const Case cases[] = {
        {kNoonShanghai, 120000000, "2024-05-01 12:00:00.000"},
        {kNoonShanghai + 3723045, 130203045, "2024-05-01 13:02:03.045"},
        {1714579199999, 235959999, "2024-05-01 23:59:59.999"},  // 15:59:59.999 UTC
        {1714579200001, 1, "2024-05-02 00:00:00.001"},          // past midnight in Shanghai only
    };
    for (const Case& c : cases) {
        const auto time = sandbox::ShanghaiTime::fromMilliseconds(c.unixMs);
        // The digits are hours, minutes, seconds and milliseconds: 13:02:03.045 gives 130203045,
        // so a value never reaches 240000000.
        EXPECT_EQ(time.drawValue(), c.value) << c.dateTime;
        EXPECT_EQ(time.dateTime(), c.dateTime);
    }
}

// One small product to draw and one large one whose purchases fill the site's history.
class ShopStateDrawTest : public ::testing::Test {
protected:
    // The clock lambda captures this and returns now_, which each test sets before the call it
    // times. With past 1 the small product starts with one closed period, and with past 0 the
    // large one starts with none.
    ShopStateDrawTest()
        : state_(Json::parse(R"({
          "categories": [{"pt_id": "1", "name": "测试"}],
          "products": [
            {"p_id": "1", "pt_id": "1", "title": "小件", "num": 7, "past": 1},
            {"p_id": "2", "pt_id": "1", "title": "大件", "num": 5000, "past": 0}
          ],
          "users": [{"u_id": "9", "nickname": "机器人", "bot": true},
                    {"u_id": "1", "mobile": "13800000001", "password": "123456", "money": 10}],
          "config": {}
        })"),
                 {.seed = 3, .countdownSeconds = 30}, [this] { return now_; }) {}

    // Declared before state_, so it already holds noon if the constructor reads the clock.
    std::int64_t now_ = kNoonShanghai;
    ShopState state_;
};

TEST_F(ShopStateDrawTest, SellOutDrawsFromTheSitesLastFiftyPurchaseTimes) {
    const std::string small = state_.runningPeriod("1")->pnid;
    const std::string large = state_.runningPeriod("2")->pnid;

    // 60 purchases of the large product at known times after noon; only the last 49 count,
    // together with the purchase that sells the small product out.
    std::int64_t expectedSum = 0;
    for (int i = 0; i < 60; ++i) {
        // Steps of 1237 ms keep each purchase time distinct, and all 60 stay within the hour after
        // noon.
        now_ = kNoonShanghai + 60000 + i * 1237;
        ASSERT_TRUE(state_.buy("9", large, 1));
        const std::int64_t offset = 60000 + i * 1237;  // under an hour after 12:00:00.000
        // Rebuilds the packed time of day by hand: offset / 60000 is whole minutes, placed in the
        // 100000s, and offset % 60000 is seconds and milliseconds together. For i = 11 the offset
        // is 73607, which gives 120113607, that is 12:01:13.607. Purchases 0 to 10 fall outside
        // the last fifty.
        if (i >= 11) expectedSum += 120000000 + offset / 60000 * 100000 + offset % 60000;
    }
    now_ = kNoonShanghai + 30 * 60000 + 7;  // 12:30:00.007
    expectedSum += 123000007;
    // The buyer asks for 100 shares but gets only what the period has left, and taking them closes
    // the period.
    const auto last = state_.buy("1", small, 100);  // more than remain: capped
    ASSERT_TRUE(last);

    const sandbox::Period& period = *state_.period(small);
    EXPECT_TRUE(period.closed);
    EXPECT_EQ(period.sold, 7);
    EXPECT_EQ(period.drawSum, expectedSum);
    // The modulus is the product's num of 7, so the lucky number lies between 10000001 and
    // 10000007.
    EXPECT_EQ(period.luckyNumber, expectedSum % 7 + 10000001);
    EXPECT_EQ(period.drawPurchaseIds.size(), 50u);
    // The draw's purchase list runs newest first: the sell-out purchase comes first, then the 49
    // purchases of the large product.
    EXPECT_EQ(period.drawPurchaseIds.front(), last->id);

    // The winner is whoever holds the lucky number; their shares in the period are counted.
    int holderShares = 0;
    std::string holder;
    for (const sandbox::Purchase* purchase : state_.purchasesOf(small)) {
        // Keeps the uid of a purchase whose numbers include the lucky number; each number goes to
        // one purchase only, so at most one purchase matches.
        if (std::count(purchase->numbers.begin(), purchase->numbers.end(), period.luckyNumber)) holder = purchase->uid;
    }
    for (const sandbox::Purchase* purchase : state_.purchasesOf(small, holder)) holderShares += purchase->shares;
    EXPECT_EQ(period.winnerUid, holder);
    EXPECT_EQ(period.winnerShares, holderShares);

    // Announced only once the countdown is over; the next period is already running.
    EXPECT_FALSE(state_.isAnnounced(period));
    // The fixture's countdown is 30 seconds from the sell-out, and announcement switches on once
    // it has fully passed.
    now_ += 30 * 1000;
    EXPECT_TRUE(state_.isAnnounced(period));
    const sandbox::Period* next = state_.runningPeriod("1");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->proNo, period.proNo + 1);
    // previousPeriod of the new running period points at the very Period object that was just
    // closed.
    EXPECT_EQ(state_.previousPeriod(*next), &period);
}

TEST_F(ShopStateDrawTest, NumbersOfAPeriodAreHandedOutOnceEach) {
    const std::string small = state_.runningPeriod("1")->pnid;
    // sellOut with no buyer given still hands out every remaining number of the period.
    state_.sellOut(small);
    std::vector<std::int64_t> numbers;
    for (const sandbox::Purchase* purchase : state_.purchasesOf(small))
        numbers.insert(numbers.end(), purchase->numbers.begin(), purchase->numbers.end());
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::int64_t> expected;
    for (int i = 0; i < 7; ++i) expected.push_back(10000001 + i);
    // Seven shares give exactly the numbers 10000001 to 10000007, with none missing and none
    // repeated.
    EXPECT_EQ(numbers, expected);
    EXPECT_FALSE(state_.buy("1", small, 1)) << "a closed period sells nothing";
}

TEST_F(ShopStateDrawTest, SellOutThatTheBuyerWinsIsTimedWithinASecond) {
    // Starting times on a whole second, in its middle and just before the next minute.
    for (const std::int64_t start : {kNoonShanghai, kNoonShanghai + 3500, kNoonShanghai + 59999}) {
        // Each pass sells out whichever period is running at that moment, so the three starts
        // cover three successive periods of the small product.
        now_ = start;
        const std::string small = state_.runningPeriod("1")->pnid;
        ASSERT_TRUE(state_.buy("1", small, 4));
        // With a uid and true, that user is made the winner, and the period's soldOutMs may then
        // fall anywhere in the second after the start.
        ASSERT_TRUE(state_.sellOut(small, "9", true));
        const sandbox::Period& period = *state_.period(small);
        EXPECT_EQ(period.winnerUid, "9") << start;
        EXPECT_GE(period.soldOutMs, start);
        EXPECT_LT(period.soldOutMs, start + 1000);
        // Forcing the winner leaves the lucky number derived from drawSum in the usual way.
        EXPECT_EQ(period.luckyNumber, period.drawSum % 7 + 10000001) << "the draw stays the site's sum";
    }
}

TEST_F(ShopStateDrawTest, SeedHistoryLeavesPastPeriodsAnnouncedAndRunningOnesOpen) {
    const auto closed = state_.closedPeriodsOf("1");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(state_.isAnnounced(*closed.front()));
    // The single seeded past period takes number 1, so the running period is number 2.
    EXPECT_EQ(state_.runningPeriod("1")->proNo, 2);
    EXPECT_LT(state_.runningPeriod("1")->sold, 7);
    EXPECT_TRUE(state_.closedPeriodsOf("2").empty());
}

TEST_F(ShopStateDrawTest, ResetReturnsToTheSeed) {
    const std::string before = state_.runningPeriod("1")->pnid;
    state_.sellOut(before);
    state_.addUser("13900000000", "123456", 5, "");
    // An offset of one hour moves nowMs away from the injected clock until reset clears it.
    state_.setClockOffset(3600 * 1000);
    state_.reset();
    // reset rebuilds the same periods from the seed, so the running period keeps the id it had
    // before the sell-out.
    EXPECT_EQ(state_.runningPeriod("1")->pnid, before);
    EXPECT_EQ(state_.userByMobile("13900000000"), nullptr);
    EXPECT_EQ(state_.nowMs(), now_);
}

}  // namespace
