/*
 * Tests three TYSignUtil helpers: the MD5 hex helper, the whole-second countdown to a Unix time
 * against a manual clock, and the shared MD5Sign decoder. The decoder must be a single instance
 * even when several threads request it first at the same moment.
 */
#include "net/TYSignUtil.h"

#include "kit/foundation/Clock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(TYSignUtilTest, Md5IsLowercaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(TYSignUtil::md5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TYSignUtil::md5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(TYSignUtil::md5String("校验失败"), "136b339ae7f40edc05251da87dd8a233");
}

class SecondsUntilTimeTest : public testing::Test {
protected:
    // The fractional start shows that partial seconds are dropped: 1700000091 minus 1700000000.3
    // is 90.7, which counts as 90.
    void SetUp() override { kit::Clock::useManual(1700000000.3); }
    void TearDown() override { kit::Clock::useReal(); }
};

TEST_F(SecondsUntilTimeTest, CountsWholeSecondsAheadAndZeroOtherwise) {
    struct Case {
        std::int64_t time;
        std::int32_t expected;
    };
    const Case cases[] = {
        {1700000091, 90},                     // 90.7 s ahead
        {1700000001, 0},                      // 0.7 s ahead
        {1700000000, 0},                      // the current second
        {1600000000, 0},                      // past
        {INT64_C(9000000000000), INT32_MAX},  // beyond 32 bits saturates instead of wrapping
    };
    for (const auto& c : cases) EXPECT_EQ(TYSignUtil::secondsUntilTime(c.time), c.expected) << c.time;
}

TEST(TYSignUtilTest, SharedDecoderIsBuiltOnceUnderConcurrentFirstCalls) {
    std::vector<const MD5Sign*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = &TYSignUtil::sharedMD5Sign(); });
    for (auto& thread : threads) thread.join();
    // All eight threads must see the same address; a second build would produce a different one.
    for (auto* table : seen) EXPECT_EQ(table, seen.front());
}

}  // namespace
