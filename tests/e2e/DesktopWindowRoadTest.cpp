#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

using Json = SandboxProcess::Json;

// The client's screen width in points (375 x 667 unless told otherwise).
constexpr double kScreenWidth = 375;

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
        // The window is sized before it is first found by its title: its pixels per point are
        // what its width says (rounded up to whole pixels; the scales a window takes by itself
        // are quarters).
        const auto place = display.geometry(window);
        ASSERT_TRUE(place);
        geometry = *place;
        scale = std::floor(geometry.width / kScreenWidth * 4) / 4;
    }
    void TearDown() override {
        client.reset();
        if (oldDisplay)
            setenv("DISPLAY", oldDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    // Where the console finds a finger reaches `what` (a text or "#ID"), in window pixels.
    std::optional<std::pair<int, int>> middleOf(const std::string& what) {
        const Json found = client->send("find " + what);
        if (!found.value("ok", false)) return std::nullopt;
        const Json& point = found["point"];
        return std::pair{pixels(point[0].get<double>()), pixels(point[1].get<double>())};
    }
    bool click(const std::string& what) {
        const auto middle = middleOf(what);
        return middle && display.click(window, middle->first, middle->second);
    }
    // A finger put down at (x, y) points and moved by (dx, dy) points before it lifts.
    bool drag(double x, double y, double dx, double dy) {
        return display.drag(window, pixels(x), pixels(y), pixels(dx), pixels(dy));
    }
    int pixels(double points) const { return static_cast<int>(points * scale); }
    std::vector<std::string> texts() { return client->send("dump").value("texts", std::vector<std::string>{}); }

    VirtualDisplay display;
    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;
    std::unique_ptr<ClientProcess> client;
    std::string window;
    VirtualDisplay::Geometry geometry;
    double scale = 0;
    std::optional<std::string> oldDisplay;
};

TEST_F(DesktopWindowRoadTest, TheWindowOpensAtTheLargestScaleThatFitsTheDisplay) {
    // 2 pixels per point would be 1334 pixels high; 1.5 is 1001 and fits 1024.
    EXPECT_EQ(scale, 1.5);
    EXPECT_EQ(geometry.height, 1001);
    EXPECT_GE(geometry.x, 0);
    EXPECT_GE(geometry.y, 0);
    EXPECT_LE(geometry.x + geometry.width, VirtualDisplay::width);
    EXPECT_LE(geometry.y + geometry.height, VirtualDisplay::height);
}

// A busy client meets the focus coming to its window and a click in one go (as a freshly shown
// window meets its first focus and a click that came during its first frame): the click taps.
TEST_F(DesktopWindowRoadTest, AClickThatComesWithTheFocusWhileTheClientIsBusyTaps) {
    ASSERT_TRUE(client->waitUntil([&] { return client->shows("知道了"); })) << client->log();
    const auto middle = middleOf("知道了");
    ASSERT_TRUE(middle);
    ASSERT_TRUE(display.focus("0"));
    client->suspend();
    const bool focused = display.focus(window);
    const bool clicked = display.click(window, middle->first, middle->second);
    client->resume();
    ASSERT_TRUE(focused && clicked);
    EXPECT_TRUE(client->waitUntil([&] { return !client->shows("知道了"); }));
}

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
    EXPECT_TRUE(client->waitUntil([&] {
        const std::vector<std::string> after = texts();
        return std::any_of(after.begin(), after.end(), [&](const std::string& t) {
            return std::find(before.begin(), before.end(), t) == before.end();
        });
    })) << "nothing new came into sight";

    // Typing reaches the field a click focused.
    ASSERT_TRUE(click("#tab-4"));
    ASSERT_TRUE(client->waitUntil([&] { return click("#headerLoginButton"); }));
    ASSERT_TRUE(client->waitUntil([&] { return client->shows("请输入手机号"); }));
    // The keys reach the window after the click, which the window handles first.
    ASSERT_TRUE(click("请输入手机号"));
    ASSERT_TRUE(display.type("13800000002"));
    EXPECT_TRUE(client->waitUntil([&] { return client->shows("13800000002"); })) << client->send("dump").dump();

    // The back button in the screen's bar, at the window's top, goes back.
    const int depth = client->send("dump").value("depth", 0);
    ASSERT_TRUE(click("#backButton"));
    EXPECT_TRUE(client->waitUntil([&] { return client->send("dump").value("depth", 0) == depth - 1; }));
}

}  // namespace
