// Bask posts and another user's page as a person walks them, through the automation console: the
// user's own post under "晒单记录"; a product's draw page opens its posts, a post its detail and
// the winner's name that winner's page; a participant of the draw page opens their page, whose
// three tabs show, whose "查看TA的号码" shows that user's numbers and whose buy button fills the cart.

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"
#include "support/TempDirectory.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Json = SandboxProcess::Json;
using namespace ShopRoads;

constexpr const char* kMobile = "13800000001";
constexpr const char* kSmallProduct = "111";  // five shares a period
constexpr const char* kProduct = "104";       // past periods with their winners' posts

class PostsRoadTest : public ::testing::Test {
protected:
    bool tap(const std::string& what) { return tapWhenReady(client, what); }
    void expectShown(const std::string& text) { ShopRoads::expectShown(client, text); }
    // The ends of every identifier in the view dump that starts with `prefix`, in dump order.
    std::vector<std::string> identifiersIn(const std::string& prefix) {
        const std::string tree = client.send("dump").value("tree", "");
        std::vector<std::string> found;
        for (size_t at = tree.find(prefix); at != std::string::npos; at = tree.find(prefix, at + 1)) {
            const size_t begin = at + prefix.size();
            size_t end = begin;
            while (end < tree.size() && std::isdigit(static_cast<unsigned char>(tree[end]))) ++end;
            if (end > begin) found.push_back(tree.substr(begin, end - begin));
        }
        return found;
    }
    bool showsPart(const std::string& part) {
        for (const Json& shown : client.send("dump").value("texts", Json::array()))
            if (shown.get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }
    Json signedIn(const std::string& endpoint, const std::vector<std::pair<std::string, std::string>>& query,
                  const std::vector<std::string>& keys) {
        return sandbox.signedGet(endpoint, query, keys).json();
    }
    // The user wins a period of the small product and posts about it with one photo.
    std::string winAndPost(const std::string& uid) {
        const std::string fresh = sandbox.control("sellout", {{"p_id", kSmallProduct}}).value("next_pn_id", "");
        EXPECT_FALSE(fresh.empty());
        sandbox.control("sellout", {{"pn_id", fresh}, {"mobile", kMobile}});
        EXPECT_TRUE(client.waitUntil(
            [&] { return sandbox.controlGet("period", "pn_id=" + fresh).value("announced", false); }, 20));
        TestPictures::writePng(photos.path() / "post.png", 120, 80);
        std::ifstream file(photos.path() / "post.png", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::vector<std::pair<std::string, std::string>> query{
            {"pn_id", fresh}, {"p_id", kSmallProduct}, {"u_id", uid}, {"text", "我的晒单很满意"}};
        const Json posted =
            sandbox
                .postFiles(SandboxProcess::endpointTarget("USER_BASKSINGLE_ADD", query),
                           {{"img1", "baskImage_1.png", bytes}}, sandbox.sign({fresh, kSmallProduct, uid}))
                .json();
        EXPECT_EQ(posted.value("succeed", ""), "1") << posted.dump();
        return fresh;
    }
    // The running period of `pid` as the all-products list shows it.
    Json runningRecord(const std::string& pid) {
        for (int page = 1; page < 5; ++page) {
            const Json list = signedIn(
                "PRODUCT_ALL", {{"pt_id", ""}, {"idfa", "i"}, {"routermac", "m"}, {"PIN", std::to_string(page)}},
                {"pt_id", "PIN", "idfa", "routermac"});
            for (const Json& record : list.value("pro", Json::array()))
                if (record.value("p_id", "") == pid) return record;
        }
        return Json::object();
    }

    SandboxProcess sandbox{SandboxProcess::Options{.countdownSeconds = 3}};
    SeenGuideDirectory dataDirectory;
    TempDirectory photos;
    ClientProcess client{sandbox.baseUrl(), {}, dataDirectory.path};
};

TEST_F(PostsRoadTest, PostsLeadToTheirWinnersAndParticipantsToTheirPages) {
    ASSERT_NO_FATAL_FAILURE(signInFromUserCentre(client, kMobile));
    const std::string uid = sandbox.controlGet("account", std::string("mobile=") + kMobile).value("u_id", "");
    winAndPost(uid);

    // The user's own posts.
    ASSERT_TRUE(tap("晒单记录"));
    ASSERT_NO_FATAL_FAILURE(expectShown("商品晒单"));
    ASSERT_NO_FATAL_FAILURE(expectShown("我的晒单很满意"));
    ASSERT_TRUE(client.send("back").value("ok", false));

    // A product's posts, one in detail, and its winner's page.
    const Json running = runningRecord(kProduct);
    const std::string title = running.value("title", "");
    ASSERT_FALSE(title.empty());
    const Json posts =
        signedIn("USER_BASKSINGLE", {{"PIN", "1"}, {"u_id", ""}, {"p_id", kProduct}}, {"PIN", "p_id", "u_id"});
    ASSERT_FALSE(posts.empty()) << posts.dump();
    const std::string winner = posts[0].value("announce_name", "");
    const std::string winnerId = posts[0].value("announce_id", "");
    ASSERT_TRUE(client.send("tab 1").value("ok", false));
    ASSERT_TRUE(tap(title));
    ASSERT_NO_FATAL_FAILURE(expectShown("往期揭晓"));
    ASSERT_TRUE(tap("商品晒单"));
    ASSERT_NO_FATAL_FAILURE(expectShown(posts[0].value("bask_time", "")));
    ASSERT_TRUE(tap(posts[0].value("bask_time", "")));
    ASSERT_NO_FATAL_FAILURE(expectShown("晒单详情"));
    ASSERT_NO_FATAL_FAILURE(expectShown(posts[0].value("text", "")));
    ASSERT_TRUE(tap("#baskWinner"));
    ASSERT_NO_FATAL_FAILURE(expectShown("ID：" + winnerId));
    ASSERT_NO_FATAL_FAILURE(expectShown(winner));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(client.send("back").value("ok", false));

    // A participant of the running period: the page's three tabs, that user's numbers, the cart.
    const std::string pnid = running.value("pn_id", "");
    const Json participants = signedIn("PRODUCT_PARTICIPANTS", {{"pn_id", pnid}, {"PIN", "1"}}, {"PIN", "pn_id"});
    ASSERT_FALSE(participants.empty()) << participants.dump();
    ASSERT_TRUE(participants.is_array());
    const Json& buyer = participants[0];
    const std::string buyerId = buyer.value("u_id", "");
    const std::string buyerLine = buyer.value("nickname", "") + buyer.value("ip", "");
    // The participants sit under the page's head: scrolled up until the first shows.
    ASSERT_TRUE(client.waitUntil(
        [&] {
            if (client.shows(buyerLine)) return true;
            client.send("scroll 0 200");
            return false;
        },
        20))
        << client.send("dump").value("texts", Json()).dump();
    ASSERT_TRUE(tap(buyerLine));
    ASSERT_NO_FATAL_FAILURE(expectShown("ID：" + buyerId));
    for (const char* tab : {"抢单记录", "中奖记录", "晒单"}) EXPECT_TRUE(client.shows(tab)) << tab;
    // The numbers of the page's first row, asked for that user.
    std::vector<std::string> lucky;
    ASSERT_TRUE(client.waitUntil(
        [&] {
            lucky = identifiersIn("#lucky-");
            return !lucky.empty();
        },
        20))
        << client.send("dump").value("tree", "");
    std::string period;
    for (const std::string& shown : lucky)
        if (tapped(client, "#lucky-" + shown)) {
            period = shown;
            break;
        }
    ASSERT_FALSE(period.empty()) << client.send("dump").value("tree", "");
    const Json numbers = signedIn("USER_JACKPOT", {{"u_id", buyerId}, {"pn_id", period}}, {"pn_id", "u_id"});
    ASSERT_TRUE(numbers.is_array() && !numbers.empty()) << numbers.dump();
    ASSERT_TRUE(client.waitUntil([&] { return showsPart(numbers[0].get<std::string>()); }, 20))
        << client.send("dump").value("texts", Json()).dump();
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(client.send("dump").value("tree", "").find(" badge="), std::string::npos);
    // A period still selling offers its buy button.
    bool bought = false;
    for (const std::string& selling : identifiersIn("#rebuy-"))
        if (tapped(client, "#rebuy-" + selling)) {
            bought = true;
            break;
        }
    ASSERT_TRUE(bought) << client.send("dump").value("tree", "");
    ASSERT_NO_FATAL_FAILURE(expectShown("添加成功"));
    // The page keeps the tab bar hidden; its cart button returns to the bar and its badge.
    ASSERT_TRUE(tap("#cartButton"));
    EXPECT_TRUE(client.waitUntil(
        [&] { return client.send("dump").value("tree", "").find(" badge=") != std::string::npos; }, 10));
}

}  // namespace
