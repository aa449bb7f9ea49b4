/*
 * Checks RequestLog as a ring of kCapacity entries, listed oldest first and filterable by
 * endpoint. It also checks how one entry is listed: a signed request with its decoded query params
 * and a body cut to kBodyBytes, and an unsigned one with neither.
 */
#include "sandbox/RequestLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sandbox::LoggedRequest;
using sandbox::RequestLog;

// Each entry's time is its index, so the order of a listing can be read off its times.
LoggedRequest request(int index, const std::string& endpoint) {
    return {.time = index, .method = "GET", .path = "/api/ios/sdk/" + endpoint + ".php", .endpoint = endpoint};
}

TEST(RequestLogTest, KeepsOnlyTheNewestRequestsOldestFirstAcrossTheRingsWrap) {
    RequestLog log;
    // Seven past capacity wraps the ring and pushes out times 0 to 6.
    const int total = static_cast<int>(RequestLog::kCapacity) + 7;
    for (int i = 0; i < total; ++i) log.add(request(i, i % 2 == 0 ? "CONF" : "NOTICE"));

    const auto all = log.list();
    ASSERT_EQ(all.size(), RequestLog::kCapacity);
    EXPECT_EQ(all.front()["time"], 7);
    EXPECT_EQ(all.back()["time"], total - 1);
    for (size_t i = 1; i < all.size(); ++i) ASSERT_EQ(all[i]["time"], all[i - 1]["time"].get<int>() + 1);

    const auto conf = log.list("CONF");
    ASSERT_EQ(conf.size(), RequestLog::kCapacity / 2);
    // Even times are CONF; among the kept times from 7 onward, the first even one is 8.
    EXPECT_EQ(conf.front()["time"], 8);

    log.clear();
    EXPECT_TRUE(log.list().empty());
    log.add(request(1, "CONF"));
    EXPECT_EQ(log.list().size(), 1u);
}

TEST(RequestLogTest, ListsASignedRequestWithItsDecodedParamsAndCutsLongBodies) {
    RequestLog log;
    LoggedRequest signedOne = request(1, "PAY_AIBEI");
    signedOne.query = "udid=a%20b&PIN=2";
    signedOne.sign = "abc";
    signedOne.signOk = true;
    // 100 bytes over the bound, so the listing has to cut it.
    signedOne.body = std::string(RequestLog::kBodyBytes + 100, 'x');
    log.add(signedOne);
    LoggedRequest page = request(2, "service.html");
    page.query = "";
    log.add(page);

    const auto listed = log.list();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["params"], (sandbox::Json{{"PIN", "2"}, {"udid", "a b"}}));
    EXPECT_EQ(listed[0]["sign_ok"], true);
    EXPECT_EQ(listed[0]["body"].get<std::string>().size(), RequestLog::kBodyBytes);
    EXPECT_FALSE(listed[1].contains("params")) << "only signed requests list their params";
    EXPECT_FALSE(listed[1].contains("body"));
    EXPECT_EQ(listed[1]["query"], "");
}

}  // namespace
