#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = SandboxProcess::Json;

Json received(const SandboxProcess& sandbox, const std::string& endpoint) {
  return sandbox.controlGet("requests", "endpoint=" + endpoint).value("requests", Json::array());
}

bool shows(ClientProcess& client, const std::string& text) {
  for (const Json& shown : client.send("dump").value("texts", Json::array()))
    if (shown.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

template <typename Condition>
bool runClientUntil(ClientProcess& client, Condition done) {
  for (int i = 0; i < 150; ++i) {
    if (done()) return true;
    client.send("wait 0.2");
  }
  return done();
}

bool tapped(ClientProcess& client, const std::string& what) { return client.send("tap " + what).value("ok", false); }

// Taps the product's cart button on the home tab, scrolling down from the top until it is on
// screen.
bool addToCart(ClientProcess& client, const std::string& pid) {
  client.send("scroll 0 -5000");
  for (int i = 0; i < 20; ++i) {
    const Json answer = client.send("tap #buy-" + pid);
    if (answer.value("ok", false)) {
      client.send("wait 1.5");  // the picture flies to the cart first
      return true;
    }
    client.send("scroll 0 150");
  }
  return false;
}

int sharesBought(const Json& account) {
  int shares = 0;
  for (const Json& purchase : account["purchases"]) shares += purchase.value("shares", 0);
  return shares;
}

TEST(PurchaseRoadTest, TwoProductsFromTheHomeTabPaidWithCoinsAfterSigningIn) {
  SandboxProcess sandbox;
  ClientProcess client(sandbox.baseUrl());
  ASSERT_TRUE(runClientUntil(client, [&] { return !received(sandbox, "PRODUCT_INDEX").empty() && shows(client, "知道了"); }))
      << client.log();
  ASSERT_TRUE(tapped(client, "知道了"));
  const Json home = sandbox.signedGet("PRODUCT_INDEX", {{"udid", "u"}, {"idfa", "i"}, {"device_type", "d"}, {"routermac", "m"}},
                                      {"udid", "device_type", "idfa", "routermac"}).json();
  const Json hot = home.value("recommend", Json::array());
  ASSERT_GE(hot.size(), 2u);
  const std::string first = hot[0].value("p_id", ""), second = hot[1].value("p_id", "");

  client.send("wait 2");
  // Two products, ten shares each, paid with the 50 coins of the seed user.
  ASSERT_TRUE(addToCart(client, first)) << client.log();
  ASSERT_TRUE(addToCart(client, second)) << client.log();
  ASSERT_TRUE(client.send("tab 3").value("ok", false));
  ASSERT_TRUE(runClientUntil(client, [&] { return shows(client, "￥ 20"); })) << client.send("dump").dump();
  ASSERT_TRUE(tapped(client, "去结算"));
  ASSERT_TRUE(runClientUntil(client, [&] { return tapped(client, "请输入手机号"); }));
  client.send("type 13800000002");
  ASSERT_TRUE(tapped(client, "请输入密码"));
  client.send("type 123456");
  ASSERT_TRUE(tapped(client, "#loginButton"));
  ASSERT_TRUE(runClientUntil(client, [&] { return shows(client, "登录成功"); })) << client.log();
  ASSERT_TRUE(tapped(client, "知道了"));
  ASSERT_TRUE(runClientUntil(client, [&] { return shows(client, "去结算") && !shows(client, "请输入密码"); })) << client.log();
  ASSERT_TRUE(runClientUntil(client, [&] { return tapped(client, "去结算"); })) << client.send("dump").dump();
  ASSERT_TRUE(runClientUntil(client, [&] { return shows(client, "其他支付方式"); })) << client.log();
  ASSERT_TRUE(runClientUntil(client, [&] { return tapped(client, "支付"); }));
  ASSERT_TRUE(runClientUntil(client, [&] { return shows(client, "继续购物"); })) << client.log();
  ASSERT_TRUE(tapped(client, "继续购物"));
  Json account = sandbox.controlGet("account", "mobile=13800000002");
  EXPECT_EQ(account.value("money", -1), 30);
  EXPECT_EQ(sharesBought(account), 20);
}

}  // namespace
