/*
 * Drives the client through its automation console with text commands ("tap", "type", "scroll",
 * "wait", "tab", "dump"), and reads the sandbox's home answer through a signed request. The small
 * steps tapped, tapWhenReady and typeInto build the longer roads: sign-in, check-out and payment.
 * Each road assumes the screen it names as its start. The gtest ASSERT macros return only from the
 * step itself, so callers wrap steps in ASSERT_NO_FATAL_FAILURE to stop the test too.
 */
#include "ShopRoads.h"

#include <gtest/gtest.h>

namespace ShopRoads {

using Json = SandboxProcess::Json;

// An answer without "ok" counts as not tapped.
bool tapped(ClientProcess& client, const std::string& what) { return client.send("tap " + what).value("ok", false); }

bool showsTabBar(ClientProcess& client) {
    // The tab bar is recognised by the text TabBarButton anywhere in the dump's tree; a dump
    // without a tree counts as no tab bar.
    return client.send("dump").value("tree", "").find("TabBarButton") != std::string::npos;
}

bool tapWhenReady(ClientProcess& client, const std::string& what) {
    // The tap is retried until it lands or 10 seconds pass.
    return client.waitUntil([&] { return tapped(client, what); }, 10);
}

bool typeInto(ClientProcess& client, const std::string& field, const std::string& text) {
    if (!tapWhenReady(client, field)) return false;
    // The result of the type command is not checked; only the tap decides the return value.
    client.send("type " + text);
    return true;
}

void expectShown(ClientProcess& client, const std::string& text, double seconds) {
    ASSERT_TRUE(client.waitUntil([&] { return client.shows(text); }, seconds))
        << text << client.send("dump").value("texts", Json()).dump();
}

Json homeAnswer(const SandboxProcess& sandbox) {
    // The signature covers the values in the order udid, device_type, idfa, routermac (u, d, i,
    // m), then the key, not in the query's order.
    return sandbox
        .signedGet("PRODUCT_INDEX", {{"udid", "u"}, {"idfa", "i"}, {"device_type", "d"}, {"routermac", "m"}},
                   {"udid", "device_type", "idfa", "routermac"})
        .json();
}

Json hotProducts(const SandboxProcess& sandbox) {
    const Json home = homeAnswer(sandbox);
    // An answer that is not a JSON object, or one without "recommend", gives an empty array.
    return home.is_object() ? home.value("recommend", Json::array()) : Json::array();
}

void startOnHomeTab(ClientProcess& client) {
    // Waits for the start-up notice's 知道了 button and prints the client's log on failure; the
    // two-second wait that follows gives the home lists time to load.
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("知道了"); })) << client.log();
    ASSERT_TRUE(tapped(client, "知道了"));
    client.send("wait 2");
}

bool tapOnHomeList(ClientProcess& client, const std::string& what) {
    // Scrolls far up first so the search always starts at the top, then makes up to 20 tries, each
    // 150 points further down, about 3000 points in all.
    client.send("scroll 0 -5000");
    for (int i = 0; i < 20; ++i) {
        if (tapped(client, what)) return true;
        client.send("scroll 0 150");
        client.send("wait 0.2");  // a list that is refreshing comes back first
    }
    return false;
}

bool addToCart(ClientProcess& client, const std::string& pid) {
    if (!tapOnHomeList(client, "#buy-" + pid)) return false;
    client.send("wait 1.5");  // the picture flies to the cart first
    return true;
}

void checkOutSigningIn(ClientProcess& client) {
    ASSERT_TRUE(tapped(client, "去结算"));
    ASSERT_NO_FATAL_FAILURE(signIn(client, "13800000002"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("去结算"); })) << client.log();
    // The second 去结算 tap is retried until the button takes it, and the dump is printed on failure.
    ASSERT_TRUE(client.waitUntil([&] { return tapped(client, "去结算"); })) << client.send("dump").dump();
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("其他支付方式"); })) << client.log();
}

void checkOutSigningInAndPay(ClientProcess& client) {
    ASSERT_NO_FATAL_FAILURE(checkOutSigningIn(client));
    ASSERT_TRUE(client.waitUntil([&] { return tapped(client, "支付"); }));
}

void continueShopping(ClientProcess& client) {
    ASSERT_TRUE(tapped(client, "继续购物"));
    // The dialog fades out before the screen under it takes touches again.
    ASSERT_TRUE(client.waitUntil([&] { return !client.shows("继续购物"); }));
    client.send("wait 0.5");
    // The client must end on tab 1, the all-products tab; a dump without a tab gives -1.
    ASSERT_EQ(client.send("dump").value("tab", -1), 1);
}

void signInFromUserCentre(ClientProcess& client, const std::string& mobile) {
    ASSERT_NO_FATAL_FAILURE(startOnHomeTab(client));
    ASSERT_TRUE(client.send("tab 4").value("ok", false));
    ASSERT_TRUE(tapWhenReady(client, "#headerLoginButton"));
    ASSERT_NO_FATAL_FAILURE(signIn(client, mobile));
    ASSERT_NO_FATAL_FAILURE(expectShown(client, "个人中心"));
}

void pickFromLibrary(ClientProcess& client, const std::string& name) {
    ASSERT_TRUE(tapWhenReady(client, "从手机相册选择"));
    ASSERT_TRUE(tapWhenReady(client, name));
}

void signIn(ClientProcess& client, const std::string& mobile, const std::string& password) {
    // Retries until the mobile field takes a tap, then types the number into it.
    ASSERT_TRUE(client.waitUntil([&] { return tapped(client, "请输入手机号"); }));
    client.send("type " + mobile);
    ASSERT_TRUE(typeInto(client, "请输入密码", password));
    ASSERT_TRUE(tapped(client, "#loginButton"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("登录成功"); })) << client.log();
    ASSERT_TRUE(tapped(client, "知道了"));
    // The password field disappearing marks that the sign-in screen has closed.
    ASSERT_TRUE(client.waitUntil([&] { return !client.shows("请输入密码"); })) << client.log();
    client.send("wait 0.5");  // the dialog fades out
}

}  // namespace ShopRoads
