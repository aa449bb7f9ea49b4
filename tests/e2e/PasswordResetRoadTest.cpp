// A forgotten password as a person resets it, through the automation console: from the sign-in
// screen's "忘记密码" to the code the shop sent, a new password, and a sign-in with it.

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = SandboxProcess::Json;
using namespace ShopRoads;

constexpr const char* kMobile = "13800000003";

TEST(PasswordResetRoadTest, ForgottenPasswordIsResetWithTheSentCodeAndSignsIn) {
    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;
    ClientProcess client{sandbox.baseUrl(), {}, dataDirectory.path};
    ASSERT_NO_FATAL_FAILURE(startOnHomeTab(client));
    ASSERT_TRUE(client.send("tab 4").value("ok", false));
    ASSERT_TRUE(tapWhenReady(client, "#headerLoginButton"));
    ASSERT_TRUE(tapWhenReady(client, "忘记密码"));
    ASSERT_NO_FATAL_FAILURE(expectShown(client, "找回密码"));

    ASSERT_TRUE(typeInto(client, "请输入手机号", kMobile));
    ASSERT_TRUE(tapped(client, "获取验证码"));
    ASSERT_NO_FATAL_FAILURE(expectShown(client, "发送成功"));
    const std::string code = sandbox.controlGet("sms", std::string("account=") + kMobile).value("code", "");
    ASSERT_EQ(code.size(), 6u);
    ASSERT_TRUE(tapWhenReady(client, "请输入验证码"));
    EXPECT_EQ(client.send("type 12中").value("error", ""), "cannot type \"中\": the number pad has no key for it");
    EXPECT_EQ(client.send("type " + code).value("text", ""), code);
    ASSERT_TRUE(tapWhenReady(client, "输入新密码"));
    // The console shows a password as the field does, in dots.
    EXPECT_EQ(client.send("type fresh789").value("text", ""), "••••••••");
    ASSERT_TRUE(tapped(client, "设置"));
    ASSERT_NO_FATAL_FAILURE(expectShown(client, "密码修改成功"));
    ASSERT_TRUE(tapped(client, "知道了"));

    // Back on the sign-in screen, which the new password signs in on; the old one is refused.
    ASSERT_NO_FATAL_FAILURE(expectShown(client, "请输入密码"));
    client.send("wait 0.5");  // the dialog fades out
    ASSERT_NO_FATAL_FAILURE(signIn(client, kMobile, "fresh789"));
    ASSERT_NO_FATAL_FAILURE(expectShown(client, "个人中心"));
    EXPECT_FALSE(client.shows("找回密码"));
    const auto signInWith = [&](const std::string& password) {
        return sandbox
            .signedGet("LOGIN",
                       {{"account", kMobile},
                        {"password", password},
                        {"udid", "u"},
                        {"idfa", "i"},
                        {"apn_token", ""},
                        {"networktype", "WIFI"}},
                       {"account", "password", "udid", "idfa", "apn_token", "networktype"})
            .json()
            .value("succeed", "");
    };
    EXPECT_EQ(signInWith("123456"), "0");
    EXPECT_EQ(signInWith("fresh789"), "1");
    for (const Json& request : sandbox.receivedRequests("PASSBACK")) EXPECT_TRUE(request.value("sign_ok", false));
}

}  // namespace
