// The user centre as a person walks it, through the automation console: sign in from the tab,
// see the profile and coins, pay and see the coins drop, change the avatar and the nickname,
// send feedback with a photo, read the More page's pages, the consultation and activity pages,
// and sign out; then the fixed menu of reduced mode.

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"
#include "support/TempDirectory.h"
#include "support/TestPictures.h"

#include "sandbox/UploadStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = SandboxProcess::Json;
using namespace ShopRoads;

constexpr const char* kMobile = "13800000001";  // "幸运星", 1000 coins

class UserCentreRoadTest : public ::testing::Test {
protected:
    // The pictures the photo library offers: a 600 x 600 avatar and a 300 x 200 photo.
    UserCentreRoadTest() {
        TestPictures::writePng(photos.path() / "avatar.png", 600, 600);
        TestPictures::writePng(photos.path() / "beach.png", 300, 200);
    }

    bool tap(const std::string& what) { return tapWhenReady(client, what); }
    void expectShown(const std::string& text) { ShopRoads::expectShown(client, text); }
    // The sandbox got a request for `endpoint` (an endpoint or a web page's file name).
    bool requested(const std::string& endpoint) {
        return client.waitUntil([&] { return !sandbox.receivedRequests(endpoint).empty(); }, 10);
    }
    // Taps a row that opens a page, checks the page was asked for, and goes back with its button.
    void readPage(const std::string& row, const std::string& page) {
        ASSERT_TRUE(tap(row)) << row;
        EXPECT_TRUE(requested(page)) << page;
        ASSERT_TRUE(tap("#backButton"));
        client.send("wait 0.5");
    }
    Json account() { return sandbox.controlGet("account", std::string("mobile=") + kMobile); }

    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;
    TempDirectory photos;
    ClientProcess client{sandbox.baseUrl(), {"--photo-dir", photos.path().string()}, dataDirectory.path};
};

TEST_F(UserCentreRoadTest, SignedInUserWalksTheUserCentre) {
    const std::string pid = hotProducts(sandbox).at(0).value("p_id", "");

    // Signed in from the tab's header: the profile and the coins.
    ASSERT_NO_FATAL_FAILURE(signInFromUserCentre(client, kMobile));
    ASSERT_NO_FATAL_FAILURE(expectShown("幸运星"));
    ASSERT_NO_FATAL_FAILURE(expectShown("1000"));

    // Ten shares paid with coins: the balance drops with no new sign-in.
    ASSERT_TRUE(client.send("tab 0").value("ok", false));
    ASSERT_TRUE(addToCart(client, pid)) << client.log();
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    ASSERT_TRUE(tap("去结算"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("其他支付方式"); })) << client.log();
    ASSERT_TRUE(tap("支付"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("继续购物"); })) << client.log();
    ASSERT_NO_FATAL_FAILURE(continueShopping(client));
    ASSERT_TRUE(client.send("tab 4").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("990"));
    EXPECT_EQ(account().value("money", -1), 990);

    // A new avatar from the photo library: the shop keeps a 120 x 120 PNG.
    ASSERT_TRUE(tap("#headImage"));
    ASSERT_NO_FATAL_FAILURE(expectShown("个人资料"));
    ASSERT_TRUE(tap("#avatarRow"));
    ASSERT_NO_FATAL_FAILURE(pickFromLibrary(client, "avatar.png"));
    ASSERT_NO_FATAL_FAILURE(expectShown("头像修改成功"));
    const std::string avatar = account().value("avatar", "");
    ASSERT_FALSE(avatar.empty());
    const auto served = sandbox.get(sandbox::UploadStore::kPath + avatar);
    EXPECT_EQ(sandbox::pngSize(served.body).width, 120);
    EXPECT_EQ(sandbox::pngSize(served.body).height, 120);

    // A new nickname.
    ASSERT_TRUE(tap("#nickNameRow"));
    ASSERT_TRUE(typeInto(client, "#nickNameField", "2号"));
    ASSERT_TRUE(tap("#saveButton"));
    ASSERT_NO_FATAL_FAILURE(expectShown("昵称修改成功"));
    ASSERT_TRUE(tap("知道了"));
    ASSERT_NO_FATAL_FAILURE(expectShown("幸运星2号"));
    EXPECT_EQ(account().value("nickname", ""), "幸运星2号");
    ASSERT_TRUE(tap("#backButton"));

    // Feedback from the menu, with "#", a line break and a photo.
    ASSERT_TRUE(tap("意见反馈"));
    ASSERT_TRUE(typeInto(client, "#feedbackText", "第一行#1"));
    client.send("return");
    client.send("type 第二行");
    ASSERT_TRUE(tap("#photoSlot1"));
    ASSERT_NO_FATAL_FAILURE(pickFromLibrary(client, "beach.png"));
    ASSERT_TRUE(tap("#submitFeedback"));
    ASSERT_NO_FATAL_FAILURE(expectShown("感谢您的反馈"));
    ASSERT_TRUE(tap("知道了"));
    ASSERT_NO_FATAL_FAILURE(expectShown("个人中心"));
    const Json feedback = sandbox.controlGet("feedback").value("feedback", Json::array());
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback[0].value("text", ""), "第一行#1\n第二行");
    ASSERT_EQ(feedback[0]["pictures"].size(), 1u);
    EXPECT_EQ(feedback[0]["pictures"][0].value("width", 0), 200);

    // The More page and its pages; the consultation and activity pages from the menu.
    ASSERT_TRUE(tap("#moreButton"));
    ASSERT_NO_FATAL_FAILURE(expectShown("v1.4"));
    for (const auto& [row, page] : {std::pair{"关于我们", "aboutus.html"},
                                    {"帮助中心", "help.html"},
                                    {"服务协议", "service.html"},
                                    {"消费者保障说明", "consumer.html"}})
        ASSERT_NO_FATAL_FAILURE(readPage(row, page));
    ASSERT_TRUE(tap("#backButton"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("客服咨询"); }));
    ASSERT_NO_FATAL_FAILURE(readPage("客服咨询", "consult.html"));
    ASSERT_NO_FATAL_FAILURE(readPage("活动专区", "activity.html"));

    // Signing out from the More page brings back the sign-in buttons.
    ASSERT_TRUE(tap("#moreButton"));
    ASSERT_TRUE(tap("退出登录"));
    ASSERT_TRUE(client.waitUntil([&] { return !client.shows("幸运星2号"); })) << client.send("dump").dump();
    EXPECT_TRUE(tap("#headerLoginButton"));
}

TEST_F(UserCentreRoadTest, ReducedModeShowsTheSixFixedRows) {
    ASSERT_TRUE(sandbox.control("config", {{"conf", {{"enable", "0"}}}}).value("ok", false));
    SeenGuideDirectory reducedDirectory;
    ClientProcess reduced(sandbox.baseUrl(), {}, reducedDirectory.path);
    ASSERT_NO_FATAL_FAILURE(startOnHomeTab(reduced));
    // The tab follows the mode each time it is shown, once the configuration has come.
    ASSERT_TRUE(reduced.waitUntil([&] {
        reduced.send("tab 0");
        reduced.send("tab 4");
        return reduced.shows("客服咨询") && !reduced.shows("充值记录");
    })) << reduced.send("dump").dump();
    for (const char* row : {"抢单记录", "中奖记录", "晒单记录", "收货地址", "物流发放", "客服咨询"})
        EXPECT_TRUE(reduced.shows(row)) << row;
    EXPECT_FALSE(reduced.shows("意见反馈"));
}

}  // namespace
