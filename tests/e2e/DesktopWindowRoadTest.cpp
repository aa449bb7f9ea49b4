#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using Json = SandboxProcess::Json;

// The client in its real desktop window on a display of the test's own, driven by real X input
// events; the console only reads what the window shows (and says where things are).
class DesktopWindowRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.isRunning()) GTEST_SKIP() << display.failure();
        if (const char* old = std::getenv("DISPLAY")) oldDisplay = old;
        setenv("DISPLAY", display.name().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        client = std::make_unique<ClientProcess>(sandbox.baseUrl(), std::vector<std::string>{}, dataDirectory.path,
                                                 /*headless=*/false);
        window = display.findWindow("shop client", 20);
        ASSERT_FALSE(window.empty()) << client->log();
    }
    void TearDown() override {
        client.reset();
        if (oldDisplay)
            setenv("DISPLAY", oldDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    // Clicks the middle of what the console finds for `what` (a text or "#ID"); the window is
    // drawn at 2 pixels per point.
    bool click(const std::string& what) {
        const Json found = client->send("find " + what);
        if (!found.value("ok", false)) return false;
        const Json& frame = found["frame"];
        const double x = frame[0].get<double>() + frame[2].get<double>() / 2;
        const double y = frame[1].get<double>() + frame[3].get<double>() / 2;
        return display.click(window, static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    // A finger put down at (x, y) points and moved by (dx, dy) points before it lifts.
    bool drag(double x, double y, double dx, double dy) {
        return display.drag(window, static_cast<int>(x * 2), static_cast<int>(y * 2), static_cast<int>(dx * 2),
                            static_cast<int>(dy * 2));
    }
    std::vector<std::string> texts() { return client->send("dump").value("texts", std::vector<std::string>{}); }

    VirtualDisplay display;
    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;
    std::unique_ptr<ClientProcess> client;
    std::string window;
    std::optional<std::string> oldDisplay;
};

TEST_F(DesktopWindowRoadTest, ClicksTapDragsScrollAPullRefreshesAndTypingReachesTheFocusedField) {
    EXPECT_EQ(client->log().find("running headless"), std::string::npos) << "a real window, not the fallback";

    // A click is a tap: the start-up notice closes.
    ASSERT_TRUE(client->waitUntil([&] { return client->shows("知道了"); })) << client->log();
    ASSERT_TRUE(click("知道了"));
    ASSERT_TRUE(client->waitUntil([&] { return !client->shows("知道了"); }));
    client->send("wait 1");

    // A pull past the top of the home list refreshes it.
    const size_t homeRequests = sandbox.receivedRequests("PRODUCT_INDEX").size();
    ASSERT_TRUE(drag(187, 250, 0, 260));
    EXPECT_TRUE(client->waitUntil([&] { return sandbox.receivedRequests("PRODUCT_INDEX").size() > homeRequests; }));

    // A click on a tab item selects the tab; a drag up scrolls its grid to tiles not seen before.
    ASSERT_TRUE(click("#tab-2"));
    ASSERT_TRUE(client->waitUntil([&] { return client->send("dump").value("tab", -1) == 2; }));
    client->send("wait 1");
    const std::vector<std::string> before = texts();
    ASSERT_TRUE(drag(187, 500, 0, -300));
    client->send("wait 0.5");
    const std::vector<std::string> after = texts();
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const std::string& t) {
        return std::find(before.begin(), before.end(), t) == before.end();
    })) << "nothing new came into sight";

    // Typing reaches the field a click focused.
    ASSERT_TRUE(click("#tab-4"));
    ASSERT_TRUE(client->waitUntil([&] { return click("#headerLoginButton"); }));
    ASSERT_TRUE(client->waitUntil([&] { return client->shows("请输入手机号"); }));
    ASSERT_TRUE(click("请输入手机号"));
    client->send("wait 0.3");
    ASSERT_TRUE(display.type("13800000002"));
    EXPECT_TRUE(client->waitUntil([&] { return client->shows("13800000002"); })) << client->send("dump").dump();
}

}  // namespace
