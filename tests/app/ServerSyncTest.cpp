/*
 * Tests ServerSync, which fetches a cipher and then configuration, notices and update checks,
 * keeps results in user defaults and raises dialogs through callbacks. Each test builds a
 * ServerSync whose dialog, open-address and terminate hooks only record into the fixture. Outcomes
 * are read from those records, from the stored defaults and from the requests the transport saw.
 * SetUp gives every endpoint a routed answer, and a test reroutes an endpoint before the request
 * it exercises. Each request is followed by drain() so its answers are handled before the
 * expectations run.
 */
#include "app/ServerSync.h"

#include "net/TYSignUtil.h"
#include "support/RequestTestFixture.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"

namespace {

// One dialog as ServerSync asked for it; `closed` is the callback the test calls with a button
// index to play the user dismissing it.
struct Dialog {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int)> closed;
};

class ServerSyncTest : public RequestTestFixture {
protected:
    void SetUp() override {
        RequestTestFixture::SetUp();
        // The hooks are, in order, show a dialog, open an address and terminate. They capture
        // `this`, so `sync` must not outlive the fixture.
        sync = ServerSync::create({
            [this](const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int)> closed) {
                dialogs.push_back({title, message, buttons, std::move(closed)});
            },
            [this](const std::string& address) { opened.push_back(address); },
            [this] { ++terminations; },
        });
        // Default answers: the cipher succeeds with kCipher, the configuration succeeds with no
        // values, the notice reports failure and the update is disabled. A test that sets off
        // every fetch therefore sees no dialog unless it reroutes.
        transport->routeJson("CIPHER.php", {{"succeed", "1"}, {"cipher", kCipher}});
        transport->routeJson("CONF.php", {{"succeed", "1"}});
        transport->routeJson("NOTICE.php", {{"succeed", "0"}});
        transport->routeJson("UPDATE.php", {{"enable", "0"}});
    }

    // Request paths in the order the transport received them, used to check which fetches a cipher
    // success sets off.
    std::vector<std::string> paths() {
        std::vector<std::string> result;
        for (const auto& request : transport->requests()) result.push_back(request.path());
        return result;
    }
    kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

    std::shared_ptr<ServerSync> sync;
    std::vector<Dialog> dialogs;
    std::vector<std::string> opened;
    // Counts calls to the terminate hook, which only a forced update's close should make.
    int terminations = 0;
};

TEST_F(ServerSyncTest, CipherIsSignedWithTheSaltAndStartsTheOtherFetches) {
    std::vector<kit::Json> refreshes;
    auto observation = kit::NotificationCenter::defaultCenter().observe(
        "refreshMainPulishCell", [&](const kit::Json& object) { refreshes.push_back(object); });
    // The date in the query is the current day, 20231115 here, and the sign header is the md5 of
    // that date followed by the salt.
    sync->requestCipher();
    drain();
    // The first request made is always the cipher itself.
    auto cipher = transport->requests().front();
    EXPECT_EQ(cipher.url, "http://shop.test/api/ios/system/CIPHER.php?date=20231115");
    EXPECT_EQ(cipher.header("sign"), TYSignUtil::md5String("20231115PxVnHarp"));
    EXPECT_EQ(defaults().string("EncryptionAlgorithm"), kCipher);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/api/ios/system/CIPHER.php", "/api/ios/sdk/CONF.php",
                                                 "/api/ios/sdk/NOTICE.php", "/api/ios/sdk/UPDATE.php"}));
    // A cipher success also posts refreshMainPulishCell once, with the object "again".
    EXPECT_EQ(refreshes, std::vector<kit::Json>{"again"});
}

TEST_F(ServerSyncTest, OnlyTheFirstThreeCipherSuccessesStartTheOtherFetches) {
    for (int round = 0; round < 4; ++round) {
        sync->requestCipher();
        drain();
    }
    // All four cipher requests go out, but the fourth success starts no follow-up fetches.
    EXPECT_EQ(transport->requestsTo("CIPHER.php").size(), 4u);
    EXPECT_EQ(transport->requestsTo("CONF.php").size(), 3u);
    EXPECT_EQ(transport->requestsTo("UPDATE.php").size(), 3u);
}

TEST_F(ServerSyncTest, YearIsTheCalendarYearAtTheTurnOfTheYear) {
    kit::Clock::useManual(1735574400);  // 2024-12-31 00:00 in Shanghai: week-based year would be 2025
    sync->requestCipher();
    drain();
    // The calendar year keeps 2024-12-31 in 2024, where a week-based year would give 20251231.
    EXPECT_EQ(transport->requests().front().url, "http://shop.test/api/ios/system/CIPHER.php?date=20241231");
}

TEST_F(ServerSyncTest, FailingCipherIsRetriedWithDoublingDelayUpToAMinuteAndResetBySuccess) {
    transport->routeFailure("CIPHER.php", "offline");
    sync->requestCipher();
    drain();
    std::vector<double> gaps;
    double last = kit::Clock::now();
    // Steps the clock in half-second ticks until a new cipher request appears and records the gap.
    // Gaps double 1, 2, 4 up to 32; the next, 64, would pass the cap, so they hold at 60.
    for (std::size_t count = 1; count < 10; ++count) {
        while (transport->requestsTo("CIPHER.php").size() == count) kit::Clock::advance(0.5);
        gaps.push_back(kit::Clock::now() - last);
        last = kit::Clock::now();
    }
    EXPECT_EQ(gaps, (std::vector<double>{1, 2, 4, 8, 16, 32, 60, 60, 60}));

    // A bad answer counts as a failure; a success ends the retries and resets the delay.
    transport->routeJson("CIPHER.php", {{"succeed", "1"}, {"cipher", nullptr}});
    // The retry due after 60 seconds gets a null cipher, which counts as a failure, so nothing is
    // stored.
    kit::Clock::advance(60);
    EXPECT_FALSE(defaults().has("EncryptionAlgorithm"));
    transport->routeJson("CIPHER.php", {{"succeed", "1"}, {"cipher", kCipher}});
    // This retry succeeds. After it, another ten minutes bring no cipher request, so the retries
    // have ended.
    kit::Clock::advance(60);
    std::size_t afterSuccess = transport->requestsTo("CIPHER.php").size();
    kit::Clock::advance(600);
    EXPECT_EQ(transport->requestsTo("CIPHER.php").size(), afterSuccess);

    transport->routeFailure("CIPHER.php", "offline");
    sync->requestCipher();
    drain();
    kit::Clock::advance(1);
    // The success reset the delay: a direct request plus one retry a second later make two more
    // requests, not one.
    EXPECT_EQ(transport->requestsTo("CIPHER.php").size(), afterSuccess + 2);
}

TEST_F(ServerSyncTest, ConfigurationRequestCarriesItsKeysAndSignature) {
    storeCipher();
    sync->requestConfig();
    drain();
    auto request = transport->requestsTo("CONF.php").at(0);
    // The udid is the md5 of the device identifier. The signed text runs date, udid, the yueyu and
    // phonecard values, network type and OS version together, with no separators.
    std::string udid = TYSignUtil::md5String("DIE-0001");
    EXPECT_EQ(request.query(), "date=20231115&udid=" + udid +
                                   "&idfa=6D92078A-8246-4BA4-AE5B-76104861E7DC&device_type=x86_64&yueyu=0&phonecard=1"
                                   "&networktype=wifi&osversion=6.1.0&version=1_0_0");
    EXPECT_EQ(request.header("sign"), signOf("20231115" + udid + "01wifi6.1.0"));
}

TEST_F(ServerSyncTest, ConfigurationStoresValuesOrBuiltInsAndNullCountsAsMissing) {
    storeCipher();
    defaults().set("AlipayPartnerID", "old");
    int guides = 0;
    auto observation = kit::NotificationCenter::defaultCenter().observe("showGuidePageNotification",
                                                                        [&](const kit::Json&) { ++guides; });
    // Each answer with the mainEnable it should leave and how many showGuidePageNotification posts
    // it should cause. "enable" that is absent, null or the text "(null)" leaves 1 and posts the
    // guide. A 0, as text or as a number, stores 0 and posts nothing. "succeed" may be text or a
    // number.
    struct Case {
        kit::Json answer;
        const char* mainEnable;
        int guides;
    };
    const Case cases[] = {
        {{{"succeed", "1"}}, "1", 1},
        {{{"succeed", "1"}, {"enable", "0"}}, "0", 0},
        {{{"succeed", 1}, {"enable", 0}}, "0", 0},
        {{{"succeed", "1"}, {"enable", nullptr}}, "1", 1},
        {{{"succeed", "1"}, {"enable", "(null)"}}, "1", 1},
    };
    for (const auto& c : cases) {
        guides = 0;
        transport->routeJson("CONF.php", c.answer);
        sync->requestConfig();
        drain();
        EXPECT_EQ(defaults().string("mainEnable"), c.mainEnable) << c.answer.dump();
        EXPECT_EQ(guides, c.guides) << c.answer.dump();
    }
    // AlipayPartnerID was seeded with "old", but no answer carried PartnerID, so it is removed.
    // Absent keys take built-in values, and getConfInfoTime records the fetch day.
    EXPECT_FALSE(defaults().has("AlipayPartnerID"));
    EXPECT_EQ(defaults().string("buyDefault"), "10");
    EXPECT_EQ(defaults().string("freeTitle"), "不中不收");
    EXPECT_EQ(defaults().string("getConfInfoTime"), "2023-11-15");

    // A number is stored as its text, and null takes the built-in value (buyMAX becomes 500). An
    // empty string is kept, and PartnerID is stored as it is.
    transport->routeJson("CONF.php", {{"succeed", "1"},
                                      {"buy_default", 20},
                                      {"buy_max", nullptr},
                                      {"shareText", ""},
                                      {"PartnerID", "P^:^Q^:^R"},
                                      {"freeTitle", nullptr}});
    sync->requestConfig();
    drain();
    EXPECT_EQ(defaults().string("buyDefault"), "20");
    EXPECT_EQ(defaults().string("buyMAX"), "500");
    EXPECT_EQ(defaults().string("shareText"), "");  // present but empty stays empty
    EXPECT_EQ(defaults().string("freeTitle"), "不中不收");
    EXPECT_EQ(defaults().string("AlipayPartnerID"), "P^:^Q^:^R");
}

TEST_F(ServerSyncTest, ConfigurationIsFetchedAgainOnlyOnANewDay) {
    storeCipher();
    sync->refreshConfigIfNewDay();  // never fetched: the launch path does it
    sync->requestConfig();
    drain();
    // getConfInfoTime already holds today, so this check makes no request. A clock on the next day
    // makes it fetch.
    sync->refreshConfigIfNewDay();
    drain();
    EXPECT_EQ(transport->requestsTo("CONF.php").size(), 1u);
    kit::Clock::useManual(1700064000);  // 2023-11-16 00:00 in Shanghai
    sync->refreshConfigIfNewDay();
    drain();
    EXPECT_EQ(transport->requestsTo("CONF.php").size(), 2u);
}

TEST_F(ServerSyncTest, EachNoticeIsShownAtTwoChecksAndItsAddressOpensOnClose) {
    storeCipher();
    transport->routeJson("NOTICE.php", {{"succeed", "1"}, {"msg", "停服维护"}, {"open_url", "http://shop.test/n"}});
    // The same notice answered at three checks yields only two dialogs.
    for (int check = 0; check < 3; ++check) {
        sync->requestNotice();
        drain();
    }
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].title, "公告");
    EXPECT_EQ(dialogs[0].message, "停服维护");
    EXPECT_EQ(dialogs[0].buttons, std::vector<std::string>{"知道了"});
    // Closing with button 0 opens the notice's open_url.
    dialogs[0].closed(0);
    EXPECT_EQ(opened, std::vector<std::string>{"http://shop.test/n"});

    // A different message is a new notice and shows at once. Its empty open_url opens nothing when
    // it closes.
    transport->routeJson("NOTICE.php", {{"succeed", "1"}, {"msg", "新公告"}, {"open_url", ""}});
    sync->requestNotice();
    drain();
    ASSERT_EQ(dialogs.size(), 3u);
    dialogs[2].closed(0);
    EXPECT_EQ(opened.size(), 1u);

    // The notice query starts with version then udid and ends with osversion and an empty u_id.
    auto request = transport->requestsTo("NOTICE.php").at(0);
    EXPECT_TRUE(request.query().starts_with("version=1_0_0&udid="));
    EXPECT_TRUE(request.query().ends_with("&osversion=6.1.0&u_id="));
}

TEST_F(ServerSyncTest, ForcedUpdateShowsAtEveryCheckOptionalOncePerRun) {
    storeCipher();
    transport->routeJson("UPDATE.php", {{"enable", "1"}, {"msg", "有新版本"}, {"url", "http://shop.test/app"}});
    // enable 1 with no force_enable is a forced update. It shows at both checks, and closing it
    // opens the url and terminates.
    sync->requestUpdate();
    drain();
    sync->requestUpdate();
    drain();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].buttons, std::vector<std::string>{"立即更新"});
    dialogs[0].closed(0);
    EXPECT_EQ(opened, std::vector<std::string>{"http://shop.test/app"});
    EXPECT_EQ(terminations, 1);

    // With force_enable "0" the dialog gets a second button and shows only once over two checks.
    // Closing with button 1 does not terminate.
    transport->routeJson("UPDATE.php",
                         {{"enable", 1}, {"force_enable", "0"}, {"msg", "有新版本"}, {"url", "http://shop.test/app"}});
    sync->requestUpdate();
    drain();
    sync->requestUpdate();
    drain();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[2].buttons, (std::vector<std::string>{"立即更新", "下次再说"}));
    dialogs[2].closed(1);
    EXPECT_EQ(terminations, 1);

    // A null msg still raises a dialog, the fourth, because this answer is forced again.
    transport->routeJson("UPDATE.php", {{"enable", "1"}, {"msg", nullptr}});
    sync->requestUpdate();
    drain();
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs[3].message, "");  // a missing text is shown as none, not as "(null)"
}

TEST_F(ServerSyncTest, AnswersAfterTheFetchesAreGoneDoNothing) {
    // Holding responses lets the ServerSync be released before its answer arrives. The late answer
    // must then store nothing.
    transport->holdResponses(true);
    sync->requestCipher();
    sync.reset();
    transport->releaseAll();
    drain();
    EXPECT_FALSE(defaults().has("EncryptionAlgorithm"));
}

}  // namespace
