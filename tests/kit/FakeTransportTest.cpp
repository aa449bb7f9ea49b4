/*
 * Checks the scripted transport that stands in for the network under the shared HTTP client: how
 * its routes match URLs, what it records of each request, and how held answers are released in an
 * order the test chooses. Every completion arrives only when the main run loop is drained.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/net/FakeTransport.h"
#include "kit/net/HttpClient.h"
#include "support/ManualClockTest.h"

using kit::FakeTransport;
using kit::HttpClient;
using kit::HttpRequest;
using kit::HttpResponse;
using kit::Json;
using kit::JsonResult;

namespace {

// Installs the fake as the shared client's transport for each test and removes it afterwards, so
// later tests do not inherit its routes.
class FakeTransportTest : public ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        HttpClient::shared().setTransport(fake);
    }
    void TearDown() override {
        HttpClient::shared().setTransport(nullptr);
        ManualClockTest::TearDown();
    }

    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
};

}  // namespace

TEST_F(FakeTransportTest, RoutesMatchWholePathSegmentsAndTheLongestWins) {
    fake->routeJson("INDEX.php", {{"route", "short"}});
    fake->routeJson("/api/ios/sdk/PRODUCT_INDEX.php", {{"route", "long"}});
    fake->routeJson("/api/ios/sdk/PRODUCT_INDEX.php", {{"route", "replaced"}});
    struct Case {
        std::string url;
        std::string route;  // "" when nothing answers
    };
    const Case cases[] = {
        {"http://h/api/ios/sdk/PRODUCT_INDEX.php?udid=1", "replaced"},
        {"http://h/other/INDEX.php", "short"},
        {"http://h/api/ios/sdk/XINDEX.php", ""},
        {"http://h/api/ios/sdk/PRODUCT_ALL.php", ""},
    };
    for (const auto& c : cases) {
        std::optional<JsonResult> result;
        HttpClient::shared().getJson(c.url, {}, 30, [&](JsonResult r) { result = std::move(r); });
        kit::RunLoop::main().drain();
        ASSERT_TRUE(result) << c.url;
        if (c.route.empty()) {
            EXPECT_EQ(result->error.kind, kit::JsonError::Kind::Transport) << c.url;
        } else {
            EXPECT_EQ(kit::textOf(*result->value, "route"), c.route) << c.url;
        }
    }
}

TEST_F(FakeTransportTest, RecordsEveryRequestWithItsHeadersAndBody) {
    fake->route("/DEBUG.php", [](const HttpRequest& request) {
        HttpResponse response;
        response.status = 200;
        response.contentType = "text/html";
        response.body = Json{{"echo", kit::parseJson(request.body).value_or(nullptr)}}.dump();
        return response;
    });
    std::optional<JsonResult> result;
    HttpClient::shared().postJson("http://h/api/ios/sdk/DEBUG.php", {{"sign", "abc"}}, {{"debug", "x"}}, 5,
                                  [&](JsonResult r) { result = std::move(r); });
    // The client never completes inside the call; the answer waits for the drain that follows.
    EXPECT_FALSE(result) << "completion waits for the run loop";
    kit::RunLoop::main().drain();
    ASSERT_TRUE(result && result->ok());
    EXPECT_EQ(result->value->at("echo"), Json({{"debug", "x"}}));

    auto recorded = fake->requestsTo("DEBUG.php");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "POST");
    // Header lookup ignores case: the header sent as "sign" is found as "SIGN".
    EXPECT_EQ(recorded[0].header("SIGN"), "abc");
    EXPECT_EQ(recorded[0].header("content-type"), "application/json");
    EXPECT_EQ(recorded[0].timeout, 5);
    EXPECT_EQ(fake->requestCount(), 1u);
}

TEST_F(FakeTransportTest, HeldAnswersArriveInTheOrderTheTestReleasesThem) {
    fake->route("/page.php", [](const HttpRequest& request) {
        HttpResponse response;
        response.status = 200;
        response.contentType = "application/json";
        response.body = Json(request.query()).dump();
        return response;
    });
    // Held requests stay queued until released, so the test decides the order in which answers
    // arrive.
    fake->holdResponses(true);
    std::vector<std::string> arrived;
    for (std::string page : {"PIN=1", "PIN=2"}) {
        HttpClient::shared().getJson("http://h/page.php?" + page, {}, 30,
                                     [&](JsonResult r) { arrived.push_back(kit::textOf(r.value.value_or(nullptr))); });
    }
    kit::RunLoop::main().drain();
    EXPECT_TRUE(arrived.empty());
    EXPECT_EQ(fake->heldCount(), 2u);

    // release(1) lets the second held request go first; releaseAll sends the rest, and release()
    // with nothing held returns false.
    EXPECT_TRUE(fake->release(1));
    kit::RunLoop::main().drain();
    fake->releaseAll();
    kit::RunLoop::main().drain();
    EXPECT_EQ(arrived, (std::vector<std::string>{"PIN=2", "PIN=1"}));
    EXPECT_FALSE(fake->release());
}
