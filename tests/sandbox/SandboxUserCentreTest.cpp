/*
 * Checks the sandbox's user-centre endpoints with the first seed user signed in before each test.
 * It covers the profile by token, the menu, avatar and feedback uploads, nickname rules, and posts
 * about wins with pictures. Multipart uploads go through upload(), signed over the user id alone,
 * with pictures built by PngPicture so their sizes can be checked on the way back. Control reads
 * of feedback, bask posts and the request log show what the sandbox kept. Where a test needs a
 * win, two sellouts and a clock jump create one for the signed-in user.
 */
#include "support/SandboxSuite.h"

#include "sandbox/PngPicture.h"
#include "sandbox/UploadStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Json = SandboxProcess::Json;
using Query = std::vector<std::pair<std::string, std::string>>;

// One sandbox for the suite, back to the seed before each test, with the first seed user
// (13800000001, "幸运星", 1000 coins) signed in.
class SandboxUserCentreTest : public SandboxSuite {
protected:
    // Runs the suite's per-test setup first and returns if it failed fatally. It then logs in and
    // keeps uid and token; a failed ASSERT here means the test body does not run.
    void SetUp() override {
        SandboxSuite::SetUp();
        if (HasFatalFailure()) return;
        const Json login = shop()
                               .signedGet("LOGIN", {{"account", "13800000001"}, {"password", "123456"}},
                                          {"account", "password", "udid", "idfa", "apn_token", "networktype"})
                               .json();
        ASSERT_EQ(login.value("succeed", ""), "1") << login.dump();
        uid = login.value("u_id", "");
        token = login.value("token", "");
    }

    // Reads USER for uid with a caller-chosen token, so tests can pass a wrong or empty one. The
    // sign covers u_id, token, udid and idfa in that order.
    Json profile(const std::string& withToken) const {
        return shop()
            .signedGet("USER", {{"u_id", uid}, {"token", withToken}, {"udid", "U"}, {"idfa", "I"}},
                       {"u_id", "token", "udid", "idfa"})
            .json();
    }
    // A multipart POST to an endpoint signed over the user id alone.
    Json upload(const std::string& endpoint, const Query& query,
                const std::vector<SandboxProcess::FilePart>& files) const {
        // The sign covers uid only, whatever else the query carries, such as MESSAGE's text.
        return shop().postFiles(SandboxProcess::endpointTarget(endpoint, query), files, shop().sign({uid})).json();
    }
    static std::string png(int width, int height) { return sandbox::PngPicture(width, height).encode(); }

    // Filled by each SetUp from the login answer.
    std::string uid;
    std::string token;
};

TEST_F(SandboxUserCentreTest, ProfileAnswersTheUserForItsTokenOnly) {
    const Json answer = profile(token);
    std::vector<std::string> keys;
    // The check covers the exact set of profile fields and their order. The expected list is not
    // alphabetical, so it follows the order in which the answer lists them.
    for (const auto& [key, value] : answer.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"succeed", "msg", "img", "money", "nickname", "account", "name", "mobile",
                                              "phone", "region", "address"}));
    EXPECT_EQ(answer.value("succeed", ""), "1");
    EXPECT_EQ(answer.value("nickname", ""), "幸运星");
    EXPECT_EQ(answer.value("money", ""), "1000");
    EXPECT_EQ(answer.value("account", ""), "13800000001");
    // img is an absolute link. Cutting off baseUrl leaves a path the sandbox serves.
    EXPECT_EQ(shop().get(answer.value("img", "").substr(shop().baseUrl().size())).status, 200);

    // A wrong or empty token gets succeed "0".
    EXPECT_EQ(profile("wrong").value("succeed", ""), "0");
    EXPECT_EQ(profile("").value("succeed", ""), "0");
}

TEST_F(SandboxUserCentreTest, MenuIsABareArraySignedLikeTheNotice) {
    // MENU is signed over NOTICE's eight keys. It answers a bare array of items whose type fields
    // must come in this exact order.
    const Json menu =
        shop()
            .signedGet("MENU", {{"version", "1_0_0"}, {"udid", "U"}, {"idfa", "I"}, {"u_id", ""}},
                       {"u_id", "udid", "idfa", "yueyu", "phonecard", "networktype", "osversion", "version"})
            .json();
    ASSERT_TRUE(menu.is_array()) << menu.dump();
    std::vector<std::string> types;
    for (const Json& item : menu) types.push_back(item.value("type", ""));
    EXPECT_EQ(types, (std::vector<std::string>{"buy", "lucky", "bask", "address", "logistics", "ask", "topup",
                                               "feedback", "activity", "share"}));
    EXPECT_EQ(menu[0].value("title", ""), "抢单记录");
}

TEST_F(SandboxUserCentreTest, UploadedAvatarBecomesTheUsersPictureAndIsServed) {
    const Json answer = upload("USER_BASIC", {{"u_id", uid}}, {{"img1", "ImageLow.png", png(120, 120)}});
    ASSERT_EQ(answer.value("succeed", ""), "1") << answer.dump();

    // The new picture link points into the upload store path and serves the uploaded 120-pixel
    // PNG.
    const std::string img = profile(token).value("img", "");
    ASSERT_NE(img.find(sandbox::UploadStore::kPath), std::string::npos) << img;
    const auto served = shop().get(img.substr(shop().baseUrl().size()));
    ASSERT_EQ(served.status, 200);
    EXPECT_EQ(served.contentType, "image/png");
    EXPECT_EQ(sandbox::pngSize(served.body).width, 120);

    // The logged upload shows the sign passed and describes each part: name, filename, detected
    // type, byte size and picture dimensions.
    const Json logged = shop().receivedRequests("USER_BASIC").back();
    EXPECT_TRUE(logged.value("sign_ok", false));
    EXPECT_EQ(logged["parts"], Json::parse(R"([{"name":"img1","filename":"ImageLow.png","type":"image/png",)"
                                           R"("size":)" +
                                           std::to_string(png(120, 120).size()) + R"(,"width":120,"height":120}])"));

    // Bytes that are no picture change nothing.
    EXPECT_EQ(upload("USER_BASIC", {{"u_id", uid}}, {{"img1", "ImageLow.png", "not a picture"}}).value("succeed", ""),
              "0");
    EXPECT_EQ(profile(token).value("img", ""), img);
}

TEST_F(SandboxUserCentreTest, NicknameChangesOnlyToAnAcceptableOne) {
    struct Case {
        std::string nickname;
        const char* succeed;
    };
    const std::vector<Case> cases = {
        {"新的昵称", "1"},          {"", "0"}, {"a b", "0"}, {"a%b", "0"}, {"a+b", "0"}, {std::string(60, 'x'), "1"},
        {std::string(65, 'x'), "0"}};
    // The cases run in order against one user, so expected tracks the last accepted nickname. A
    // refused name must leave the previous one in place; for example, after the empty name fails,
    // "新的昵称" is still expected.
    std::string expected = "幸运星";
    for (const Case& c : cases) {
        const Json answer =
            shop().signedGet("USER_BASIC", {{"u_id", uid}, {"nickname", c.nickname}}, {"u_id", "nickname"}).json();
        EXPECT_EQ(answer.value("succeed", ""), c.succeed) << c.nickname << answer.dump();
        if (std::string(c.succeed) == "1") expected = c.nickname;
        EXPECT_EQ(profile(token).value("nickname", ""), expected) << c.nickname;
    }
    // A u_id with no such user is refused.
    const Json stranger =
        shop().signedGet("USER_BASIC", {{"u_id", "999"}, {"nickname", "x"}}, {"u_id", "nickname"}).json();
    EXPECT_EQ(stranger.value("succeed", ""), "0");
}

TEST_F(SandboxUserCentreTest, FeedbackIsKeptWithItsPicturesAndReadBack) {
    // Text with a newline, '#' and '%' must survive query encoding and be kept exactly as sent.
    const std::string text = "第一行 #1\n第二行 100%";
    const Json answer =
        upload("MESSAGE", {{"u_id", uid}, {"text", text}},
               {{"img1", "feedbackImage_1.png", png(300, 200)}, {"img2", "feedbackImage_2.png", png(50, 50)}});
    ASSERT_EQ(answer.value("succeed", ""), "1") << answer.dump();
    EXPECT_FALSE(answer.value("msg", "").empty());
    // A message with no pictures is accepted too.
    EXPECT_EQ(upload("MESSAGE", {{"u_id", uid}, {"text", "没有图片"}}, {}).value("succeed", ""), "1");

    // Both messages are kept in the order they were sent. The first keeps both pictures with their
    // sizes, and the second keeps an empty list.
    const Json kept = shop().controlGet("feedback").value("feedback", Json::array());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].value("text", ""), text);
    EXPECT_EQ(kept[0].value("u_id", ""), uid);
    ASSERT_EQ(kept[0]["pictures"].size(), 2u);
    EXPECT_EQ(kept[0]["pictures"][0].value("width", 0), 300);
    EXPECT_EQ(kept[0]["pictures"][1].value("height", 0), 50);
    EXPECT_TRUE(kept[1]["pictures"].empty());

    // 150 UTF-16 units pass (an emoji is two), 151 and an empty text do not.
    const std::string emoji = "\xF0\x9F\x98\x80";
    std::string longest;
    // 75 four-byte emoji make 300 UTF-8 bytes but 150 UTF-16 units. One more ASCII letter makes
    // 151.
    for (int i = 0; i < 75; ++i) longest += emoji;
    EXPECT_EQ(upload("MESSAGE", {{"u_id", uid}, {"text", longest}}, {}).value("succeed", ""), "1");
    EXPECT_EQ(upload("MESSAGE", {{"u_id", uid}, {"text", longest + "a"}}, {}).value("succeed", ""), "0");
    EXPECT_EQ(upload("MESSAGE", {{"u_id", uid}, {"text", ""}}, {}).value("succeed", ""), "0");
    // Only the 150-unit text of the three was kept, so the count goes from 2 to 3.
    EXPECT_EQ(shop().controlGet("feedback").value("feedback", Json::array()).size(), 3u);
}

TEST_F(SandboxUserCentreTest, WinnerPostsOnceAboutAnAnnouncedWinWithPictures) {
    // The product's running period goes to another buyer; the next one, bought whole, is won.
    const Json lost = shop().control("sellout", {{"p_id", "101"}});
    ASSERT_EQ(lost.value("ok", false), true) << lost.dump();
    // mobile names the buyer of the whole next period, which makes the signed-in user its winner.
    // The hour's clock jump then passes the countdown.
    const Json won = shop().control("sellout", {{"p_id", "101"}, {"mobile", "13800000001"}});
    ASSERT_EQ(won.value("ok", false), true) << won.dump();
    const std::string pnid = won.value("pn_id", "");
    ASSERT_EQ(shop().control("clock", {{"offset", 3600}}).value("ok", false), true);

    auto winsPage = [&](const std::string& page) {
        return shop().signedGet("USER_JACKPOTRECORD", {{"PIN", page}, {"u_id", uid}}, {"PIN", "u_id"}).json();
    };
    Json wins = winsPage("1");
    ASSERT_TRUE(wins.is_array()) << wins.dump();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0].value("pn_id", ""), pnid);
    EXPECT_FALSE(wins[0].value("announce_no", "").empty());
    // status is "0" until the win has been posted about, and "1" afterwards, as checked further
    // down.
    EXPECT_EQ(wins[0].value("status", ""), "0");
    EXPECT_EQ(winsPage("2"), Json::array());

    auto post = [&](const std::string& period, const std::vector<SandboxProcess::FilePart>& files) {
        // The sign covers pn_id, p_id and u_id in that order. text is sent but not signed.
        const Query query{{"pn_id", period}, {"p_id", "101"}, {"u_id", uid}, {"text", "中了 100%"}};
        return shop()
            .postFiles(SandboxProcess::endpointTarget("USER_BASKSINGLE_ADD", query), files,
                       shop().sign({period, "101", uid}))
            .json();
    };
    const std::vector<SandboxProcess::FilePart> photo{{"img1", "baskImage_1.png", png(120, 80)}};
    // Each refusal differs from the accepted post in one way: another user's period, no picture,
    // or a second post about the same win.
    EXPECT_EQ(post(lost.value("pn_id", ""), photo).value("succeed", ""), "0") << "a period another user won";
    EXPECT_EQ(post(pnid, {}).value("succeed", ""), "0") << "no picture";
    const Json accepted = post(pnid, photo);
    EXPECT_EQ(accepted.value("succeed", ""), "1") << accepted.dump();
    EXPECT_EQ(post(pnid, photo).value("succeed", ""), "0") << "a second post";

    EXPECT_EQ(winsPage("1")[0].value("status", ""), "1");
    // The bask control read lists only the one accepted post, with its text and picture size.
    const Json posts = shop().controlGet("bask").value("posts", Json::array());
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].value("text", ""), "中了 100%");
    ASSERT_EQ(posts[0]["pictures"].size(), 1u);
    EXPECT_EQ(posts[0]["pictures"][0].value("width", 0), 120);
}

TEST_F(SandboxUserCentreTest, PostsAreListedByProductOrByUserNewestFirst) {
    auto postsPage = [&](const std::string& page, const std::string& user, const std::string& product) {
        return shop()
            .signedGet("USER_BASKSINGLE", {{"PIN", page}, {"u_id", user}, {"p_id", product}}, {"PIN", "p_id", "u_id"})
            .json();
    };
    // The seeded history's winners posted about their wins, with pictures the sandbox serves.
    const Json seeded = postsPage("1", "", "101");
    ASSERT_TRUE(seeded.is_array()) << seeded.dump();
    ASSERT_FALSE(seeded.empty());
    for (const char* key : {"title", "announce_name", "announce_id", "announce_img", "announce_no", "announce_time",
                            "name", "bask_time", "text", "pn_id", "p_id", "pro_no", "detail"})
        EXPECT_FALSE(seeded[0].value(key, "").empty()) << key;
    ASSERT_TRUE(seeded[0]["bask_img"].is_array());
    ASSERT_FALSE(seeded[0]["bask_img"].empty());
    const std::string picture = seeded[0]["bask_img"][0].get<std::string>();
    EXPECT_EQ(shop().get(picture.substr(shop().baseUrl().size())).status, 200) << picture;
    // With neither product nor user, the answer is an empty array, not an error dictionary.
    EXPECT_EQ(postsPage("1", "", ""), Json::array()) << "neither product nor user";
    EXPECT_EQ(postsPage("1", uid, ""), Json::array()) << "a user without posts";

    // The running period, partly sold to others, goes to them; the next one, bought whole, is won.
    ASSERT_EQ(shop().control("sellout", {{"p_id", "101"}}).value("ok", false), true);
    ASSERT_EQ(shop().control("sellout", {{"p_id", "101"}, {"mobile", "13800000001"}}).value("ok", false), true);
    ASSERT_EQ(shop().control("clock", {{"offset", 3600}}).value("ok", false), true);
    const Json win = shop().signedGet("USER_JACKPOTRECORD", {{"PIN", "1"}, {"u_id", uid}}, {"PIN", "u_id"}).json();
    ASSERT_EQ(win.size(), 1u) << win.dump();
    const std::string pnid = win[0].value("pn_id", "");
    const Query query{{"pn_id", pnid}, {"p_id", "101"}, {"u_id", uid}, {"text", "收到了"}};
    const Json posted = shop()
                            .postFiles(SandboxProcess::endpointTarget("USER_BASKSINGLE_ADD", query),
                                       {{"img1", "baskImage_1.png", png(60, 40)}}, shop().sign({pnid, "101", uid}))
                            .json();
    ASSERT_EQ(posted.value("succeed", ""), "1") << posted.dump();

    const Json own = postsPage("1", uid, "");
    ASSERT_EQ(own.size(), 1u) << own.dump();
    EXPECT_EQ(own[0].value("text", ""), "收到了");
    EXPECT_EQ(own[0].value("announce_id", ""), uid);
    EXPECT_EQ(own[0].value("pn_id", ""), pnid);
    EXPECT_EQ(own[0]["bask_img"].size(), 1u);
    // Filtering by both user and product still puts this newest post first.
    EXPECT_EQ(postsPage("1", uid, "101")[0].value("pn_id", ""), pnid) << "the newest post about the product";
    // A single post leaves page 2 empty.
    EXPECT_EQ(postsPage("2", uid, ""), Json::array());
}

}  // namespace
