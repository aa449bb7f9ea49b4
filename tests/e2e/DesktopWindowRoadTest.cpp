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
        ASSERT_NO_FATAL_FAILURE(start({}));
    }
    // (Re)starts the client in its window with `arguments` added to the usual ones.
    void start(const std::vector<std::string>& arguments) {
        client.reset();
        client = std::make_unique<ClientProcess>(sandbox.baseUrl(), arguments, dataDirectory.path, /*headless=*/false);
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
    // What the field `id` shows, as the console's view tree gives it.
    std::string fieldText(const std::string& id) {
        const std::string tree = client->send("dump").value("tree", "");
        const size_t line = tree.rfind('\n', tree.find(" #" + id + "\n"));
        const size_t open = tree.find('"', line + 1), close = tree.find('"', open + 1);
        return open == std::string::npos || close == std::string::npos ? "" : tree.substr(open + 1, close - open - 1);
    }

    // The cart with the quantity field of its one line being edited: the number pad's keys take
    // real clicks, and what lies under them (the check-out button under "9", the user centre's
    // tab item under its delete key) takes none.
    void clickTheKeysOverTheCart() {
        // The number pad along the screen's foot, 216 points high, three keys a row: "9" ends its
        // third row, the delete key its fourth.
        constexpr double kRightColumn = 310, kThirdRow = 585, kFourthRow = 637;
        ASSERT_TRUE(client->waitUntil([&] { return client->shows("知道了"); })) << client->log();
        ASSERT_TRUE(click("知道了"));
        ASSERT_TRUE(client->waitUntil([&] { return !client->shows("知道了"); }));
        const std::string pid = ShopRoads::hotProducts(sandbox)[0].value("p_id", "");
        ASSERT_TRUE(ShopRoads::addToCart(*client, pid)) << client->log();
        ASSERT_TRUE(click("#tab-3"));
        const std::string field = "quantity-" + pid;
        ASSERT_TRUE(client->waitUntil([&] { return click("#" + field); })) << client->send("dump").dump();
        ASSERT_TRUE(client->waitUntil([&] {
            return client->send("find 去结算").value("error", "").find("covered by the keyboard") != std::string::npos;
        })) << "the keyboard came up over the check-out button";
        const std::string quantity = fieldText(field);
        ASSERT_FALSE(quantity.empty());
        const int depth = client->send("dump").value("depth", 0);

        ASSERT_TRUE(display.click(window, pixels(kRightColumn), pixels(kFourthRow)));
        const std::string erased = quantity.substr(0, quantity.size() - 1);
        EXPECT_TRUE(client->waitUntil([&] { return fieldText(field) == erased; })) << fieldText(field);
        ASSERT_TRUE(display.click(window, pixels(kRightColumn), pixels(kThirdRow)));
        EXPECT_TRUE(client->waitUntil([&] { return fieldText(field) == erased + "9"; })) << fieldText(field);
        client->send("wait 1");
        const auto shown = client->send("dump");
        EXPECT_EQ(shown.value("tab", -1), 3) << "the delete key is no click on the tab bar";
        EXPECT_EQ(shown.value("depth", 0), depth) << "the 9 is no click on the check-out button";
        EXPECT_TRUE(client->send("find 去结算").value("error", "").find("covered by the keyboard") != std::string::npos)
            << "the field is still being edited";
    }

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

TEST_F(DesktopWindowRoadTest, TheKeyboardTakesTheClicksOnItsKeys) {
    ASSERT_EQ(scale, 1.5);
    clickTheKeysOverTheCart();
}

TEST_F(DesktopWindowRoadTest, TheKeyboardTakesTheClicksOnItsKeysAtOnePixelAPoint) {
    ASSERT_NO_FATAL_FAILURE(start({"--scale", "1"}));
    ASSERT_EQ(scale, 1);
    clickTheKeysOverTheCart();
}

}  // namespace
