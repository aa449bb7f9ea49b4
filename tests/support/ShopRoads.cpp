#include "ShopRoads.h"

#include <gtest/gtest.h>

namespace ShopRoads {

bool tapped(ClientProcess& client, const std::string& what) { return client.send("tap " + what).value("ok", false); }

void startOnHomeTab(ClientProcess& client) {
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("知道了"); })) << client.log();
    ASSERT_TRUE(tapped(client, "知道了"));
    client.send("wait 2");
}

bool addToCart(ClientProcess& client, const std::string& pid) {
    client.send("scroll 0 -5000");
    for (int i = 0; i < 20; ++i) {
        if (tapped(client, "#buy-" + pid)) {
            client.send("wait 1.5");  // the picture flies to the cart first
            return true;
        }
        client.send("scroll 0 150");
        client.send("wait 0.2");  // a list that is refreshing comes back first
    }
    return false;
}

void continueShopping(ClientProcess& client) {
    ASSERT_TRUE(tapped(client, "继续购物"));
    // The dialog fades out before the screen under it takes touches again.
    ASSERT_TRUE(client.waitUntil([&] { return !client.shows("继续购物"); }));
    client.send("wait 0.5");
    ASSERT_EQ(client.send("dump").value("tab", -1), 1);
}

void signIn(ClientProcess& client, const std::string& mobile, const std::string& password) {
    ASSERT_TRUE(client.waitUntil([&] { return tapped(client, "请输入手机号"); }));
    client.send("type " + mobile);
    ASSERT_TRUE(tapped(client, "请输入密码"));
    client.send("type " + password);
    ASSERT_TRUE(tapped(client, "#loginButton"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("登录成功"); })) << client.log();
    ASSERT_TRUE(tapped(client, "知道了"));
    ASSERT_TRUE(client.waitUntil([&] { return !client.shows("请输入密码"); })) << client.log();
    client.send("wait 0.5");  // the dialog fades out
}

}  // namespace ShopRoads
