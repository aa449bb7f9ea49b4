// A win and its post as a person walks them, through the automation console: signed in, the user
// wins a period through the sandbox's sellout control and waits for the announcement; the wins
// list shows it with its lucky number; the row unfolds, the editor takes a text and a photo from
// the library, and once the post went through the list offers no second one while the sandbox
// holds the post with its stamped photo.

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"
#include "support/TempDirectory.h"
#include "support/TestPictures.h"

#include "sandbox/UploadStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Json = SandboxProcess::Json;
using namespace ShopRoads;

constexpr const char* kMobile = "13800000001";  // "幸运星"
constexpr const char* kSmallProduct = "111";    // five shares a period
constexpr const char* kSmallTitle = "手机话费充值卡 50元";

// Pixels of `picture` inside `x, y, width, height` that are neither of the two halves' colours.
int foreignPixels(const kit::Picture& picture, int x, int y, int width, int height) {
    int found = 0;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) {
            const auto pixel = TestPictures::pixel(picture, column, row);
            if (pixel != TestPictures::red && pixel != TestPictures::blue) ++found;
        }
    return found;
}

class WinsRoadTest : public ::testing::Test {
protected:
    WinsRoadTest() { TestPictures::writePng(photos.path() / "beach.png", 300, 200); }

    bool tap(const std::string& what) { return tapWhenReady(client, what); }
    void expectShown(const std::string& text) { ShopRoads::expectShown(client, text); }
    std::string tree() { return client.send("dump").value("tree", ""); }
    // The dump's line of the bask button, "" while no row is unfolded.
    std::string baskButtonLine() {
        const std::string shown = tree();
        const size_t mark = shown.find("#luckyBask");
        if (mark == std::string::npos) return "";
        const size_t start = shown.rfind('\n', mark);
        return shown.substr(start == std::string::npos ? 0 : start + 1, mark - start);
    }

    SandboxProcess sandbox{SandboxProcess::Options{.countdownSeconds = 5}};
    SeenGuideDirectory dataDirectory;
    TempDirectory photos;
    ClientProcess client{sandbox.baseUrl(), {"--photo-dir", photos.path().string()}, dataDirectory.path};
};

TEST_F(WinsRoadTest, WonPeriodIsPostedWithAStampedPhotoOnce) {
    ASSERT_NO_FATAL_FAILURE(signInFromUserCentre(client, kMobile));

    // The running period sold out to nobody in particular, then the fresh one all to the user.
    const std::string fresh = sandbox.control("sellout", {{"p_id", kSmallProduct}}).value("next_pn_id", "");
    ASSERT_FALSE(fresh.empty());
    const Json won = sandbox.control("sellout", {{"pn_id", fresh}, {"mobile", kMobile}});
    ASSERT_EQ(won.value("winner", ""),
              sandbox.controlGet("account", std::string("mobile=") + kMobile).value("u_id", ""))
        << won.dump();
    const std::string lucky = won.value("lucky", "");
    ASSERT_TRUE(
        client.waitUntil([&] { return sandbox.controlGet("period", "pn_id=" + fresh).value("announced", false); }, 20));

    // The wins list: the period and its lucky number; a tap unfolds the row.
    ASSERT_TRUE(tap("中奖记录"));
    ASSERT_NO_FATAL_FAILURE(expectShown(kSmallTitle));
    ASSERT_NO_FATAL_FAILURE(expectShown(lucky));
    ASSERT_TRUE(tap(kSmallTitle));
    ASSERT_TRUE(client.waitUntil([&] { return !baskButtonLine().empty(); }, 10)) << tree();
    EXPECT_EQ(baskButtonLine().find("disabled"), std::string::npos);

    // The editor: a text and a photo from the library, then "确定".
    ASSERT_TRUE(tap("#luckyBask"));
    ASSERT_TRUE(typeInto(client, "#luckyBaskText", "奖品收到了，很满意"));
    ASSERT_TRUE(tap("#photoSlot1"));
    ASSERT_NO_FATAL_FAILURE(pickFromLibrary(client, "beach.png"));
    ASSERT_TRUE(client.waitUntil([&] { return tree().find("baskImage_1.png") != std::string::npos; }, 10)) << tree();
    ASSERT_TRUE(tap("#submitBask"));
    ASSERT_TRUE(tap("知道了")) << client.send("dump").value("texts", Json()).dump();

    // Back on the reloaded list (which folds its rows): the row offers no second post.
    ASSERT_TRUE(client.waitUntil(
        [&] {
            const std::string line = baskButtonLine();
            if (line.empty()) tapped(client, kSmallTitle);
            return line.find("disabled") != std::string::npos;
        },
        20))
        << tree();

    // The sandbox holds the post and its photo, stamped across the middle band.
    const Json posts = sandbox.controlGet("bask").value("posts", Json::array());
    ASSERT_EQ(posts.size(), 1u) << posts.dump();
    EXPECT_EQ(posts[0].value("pn_id", ""), fresh);
    EXPECT_EQ(posts[0].value("text", ""), "奖品收到了，很满意");
    ASSERT_EQ(posts[0]["pictures"].size(), 1u);
    const std::string name = posts[0]["pictures"][0].value("name", "");
    const auto served = sandbox.get(sandbox::UploadStore::kPath + name);
    ASSERT_EQ(served.status, 200);
    const auto file = photos.path() / "served.png";
    std::ofstream(file, std::ios::binary) << served.body;
    const auto photo = TestPictures::readPng(file);
    ASSERT_TRUE(photo);
    const int width = static_cast<int>(photo->size().width), height = static_cast<int>(photo->size().height);
    const int bandTop = height / 2 - width / 5, bandHeight = width / 5;
    ASSERT_GT(bandTop, bandHeight / 2);
    // The top of the photo as it was picked; its middle band carries the mark.
    const int plain = foreignPixels(*photo, width / 4, 0, width / 2, bandHeight / 2);
    const int marked = foreignPixels(*photo, width / 4, bandTop, width / 2, bandHeight);
    EXPECT_GT(marked, plain + 20) << "plain " << plain << ", marked " << marked;
}

}  // namespace
