/*
 * Runs the sandbox server in this process over a ShopState whose clock reads nowMs_, so the test
 * can sell out a period and move time itself. home() reads the key under a shared lock, then signs
 * and fetches the home endpoint. The test checks that the answer stays the same while nothing
 * changes, changes with a sell-out, and changes again once the countdown has run out, but not a
 * second before.
 */
#include "sandbox/EndpointRegistry.h"
#include "sandbox/Md5.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SeedData.h"
#include "sandbox/ShopState.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>

namespace {

using sandbox::Json;

constexpr int kCountdownSeconds = 60;

// The sandbox in this process on a clock the test moves, so that answers kept for busy
// requests can be checked against changes of the state and the passing of time.
class ReadingAnswersTest : public ::testing::Test {
protected:
    // Members are built in declaration order: nowMs_ before state_, whose clock reads it, and
    // registry_ and pictures_ before server_, which takes them.
    ReadingAnswersTest()
        : nowMs_(sandbox::ShopState::systemClock()),
          state_(sandbox::loadSeedData(SHOP_SANDBOX_DATA_DIR), {.countdownSeconds = kCountdownSeconds},
                 [this] { return nowMs_.load(); }),
          server_(state_, registry_, pictures_) {}

    void SetUp() override {
        // Endpoints are registered before the server binds and starts serving.
        sandbox::registerShopEndpoints(registry_);
        port_ = server_.bind(0);
        ASSERT_GT(port_, 0);
        serving_ = std::thread([this] { server_.run(); });
    }
    void TearDown() override {
        // The first request has been answered, so the server runs and hears the stop.
        server_.stop();
        serving_.join();
    }

    Json home() {
        std::string key;
        {
            std::shared_lock lock(state_.mutex());  // reading changes nothing, the kept answers included
            key = state_.key();
        }
        httplib::Client client("127.0.0.1", port_);
        // The sign is the MD5 hex of the query values in order, "UDIM", followed by the shop's
        // key.
        const auto answer = client.Get("/api/ios/sdk/PRODUCT_INDEX.php?udid=U&device_type=D&idfa=I&routermac=M",
                                       {{"sign", sandbox::md5Hex("UDIM" + key)}});
        // With exceptions off, an unparsable body gives a discarded value instead of throwing, and
        // no answer gives a null Json.
        return answer ? Json::parse(answer->body, nullptr, false) : Json();
    }

    std::atomic<std::int64_t> nowMs_;
    sandbox::EndpointRegistry registry_;
    const sandbox::PictureShelf pictures_{SHOP_SANDBOX_PICTURES_DIR};
    sandbox::ShopState state_;
    sandbox::SandboxServer server_;
    int port_ = 0;
    std::thread serving_;
};

TEST_F(ReadingAnswersTest, HomeFollowsEveryChangeOfTheStateAndTheClock) {
    const Json before = home();
    ASSERT_EQ(before.value("succeed", ""), "1") << before.dump();
    ASSERT_EQ(home(), before) << "an unchanged shop answers the same";
    const std::string pnid = before["recommend"][0].value("pn_id", "");

    {
        // An exclusive lock, since selling out changes the state.
        std::scoped_lock lock(state_.mutex());
        ASSERT_TRUE(state_.sellOut(pnid));
    }
    const Json soldOut = home();
    ASSERT_EQ(soldOut["news"][0].value("pn_id", ""), pnid) << "the sold-out period leads the news";
    EXPECT_EQ(soldOut["news"][0].value("announce_no", "?"), "") << "not announced during the countdown";
    EXPECT_NE(soldOut["recommend"][0].value("pn_id", ""), pnid) << "the product's next period is on sale";

    // 59 seconds on, one short of the countdown, the winner is still unannounced; one second more
    // makes 60.
    nowMs_ += (kCountdownSeconds - 1) * 1000;
    EXPECT_EQ(home()["news"][0].value("announce_no", "?"), "");
    nowMs_ += 1000;
    const Json announced = home();
    EXPECT_NE(announced["news"][0].value("announce_no", ""), "") << "the clock alone announces the winner";
    EXPECT_NE(announced["news"][0].value("announce_name", ""), "");
}

}  // namespace
