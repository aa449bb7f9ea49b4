/*
 * Covers the wins list, which loads USER_JACKPOTRECORD.php page by page with signed requests,
 * folds and unfolds rows, keeps only the newest refresh and shares a screenshot. It also covers
 * the row cell and the editor that posts to USER_BASKSINGLE_ADD.php with watermarked photos. SetUp
 * routes three wins and a posting success, pushes a blank controller and the list, then drains, so
 * every test starts with page 1 loaded. openEditor selects a row before tapping its bask button,
 * and the editor takes its ids from that row. differences checks that a watermark alters pixels
 * only inside its band.
 */
#include "support/TestPictures.h"
#include "support/UserCentreScreenTest.h"

#include "TextPhotosSteps.h"

#include "usercenter/LuckyBaskViewController.h"
#include "usercenter/LuckyRecordCell.h"
#include "usercenter/LuckyViewController.h"

#include "ui/CustomDialogView.h"
#include "ui/Watermark.h"

#include "kit/automation/Interact.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/ShareService.h"
#include "kit/ui/RefreshHeader.h"

#include <cmath>

using kit::Json;

namespace {

// pn_id is "9" followed by the index, so row 1 carries "91". status applies to every win, and "1"
// marks them as already posted.
Json wins(int count, const std::string& prefix, Json status = "0") {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"pn_id", "9" + std::to_string(i)},
                        {"p_id", "3"},
                        {"title", prefix + std::to_string(i)},
                        {"announce_no", "10000007"},
                        {"announce_time", "2023-11-15 06:00:00"},
                        {"status", status}});
    return list;
}

// Whether any pixel inside `band` differs between the two pictures, and none outside it.
struct Difference {
    bool inside = false;
    bool outside = false;
};
// The scan covers before's pixel grid, so after must be at least that size. The band is widened by
// one pixel on each side: {50, 20, 100, 40} counts x 49 to 150 and y 19 to 60 as inside.
Difference differences(const kit::Picture& before, const kit::Picture& after, kit::Rect band) {
    Difference found;
    for (int y = 0; y < before.pixelHeight(); ++y)
        for (int x = 0; x < before.pixelWidth(); ++x) {
            if (TestPictures::pixel(before, x, y) == TestPictures::pixel(after, x, y)) continue;
            // Edges of the band blend with its neighbours.
            const bool in = x >= std::floor(band.x) - 1 && x <= std::ceil(band.x + band.width) &&
                            y >= std::floor(band.y) - 1 && y <= std::ceil(band.y + band.height);
            (in ? found.inside : found.outside) = true;
        }
    return found;
}

class LuckyScreensTest : public UserCentreScreenTest {
protected:
    void SetUp() override {
        UserCentreScreenTest::SetUp();
        transport->routeJson("USER_JACKPOTRECORD.php", wins(3, "奖品"));
        transport->routeJson("USER_BASKSINGLE_ADD.php", {{"succeed", "1"}, {"msg", "晒单成功"}});
        push(std::make_shared<kit::ViewController>(), userCentreTab);
        push(list, userCentreTab);
        drain();
    }

    void tapRow(int row) { list->myTableView()->selectRow({0, row}); }
    std::shared_ptr<LuckyRecordCell> cell(int row) {
        return std::static_pointer_cast<LuckyRecordCell>(list->myTableView()->cellForRow({0, row}));
    }
    double height(int row) { return list->rowHeight(row); }

    std::shared_ptr<LuckyBaskViewController> openEditor(int row = 0) {
        tapRow(row);
        EXPECT_TRUE(kit::test::tap(cell(row)->luckyBaskButton()));
        advance(1);
        return std::dynamic_pointer_cast<LuckyBaskViewController>(top());
    }
    void submit(const std::shared_ptr<LuckyBaskViewController>& editor, const std::string& text) {
        ASSERT_TRUE(typeAndConfirm(*editor, text));
        drain();
    }

    std::shared_ptr<LuckyViewController> list = LuckyViewController::create("中奖记录");
};

// A pull-up asks for the next page and appends (3 + 2 = 5). An empty page adds nothing, so the
// following pull-up asks for PIN=3 again instead of 4. A pull-down asks for PIN=1 and replaces the
// rows, leaving 1. Every request is signed over PIN and u_id.
TEST_F(LuckyScreensTest, PagesAreAskedSignedAndAnEmptyLaterPageIsAskedAgain) {
    struct Step {
        const char* what;
        bool pullUp;
        Json answer;
        const char* query;
        size_t rows;
    };
    const Step steps[] = {
        {"a second page", true, wins(2, "b"), "PIN=2&u_id=7", 5},
        {"an empty third page", true, Json::array(), "PIN=3&u_id=7", 5},
        {"the third page again", true, wins(1, "c"), "PIN=3&u_id=7", 6},
        {"a pull-down", false, wins(1, "d"), "PIN=1&u_id=7", 1},
    };
    auto sent = transport->requestsTo("USER_JACKPOTRECORD.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].url.ends_with("?PIN=1&u_id=7")) << sent[0].url;
    EXPECT_EQ(sent[0].header("sign"), signOver(sent[0], {"PIN", "u_id"}));
    EXPECT_EQ(list->myTableView()->numberOfRows(0), 3);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        transport->routeJson("USER_JACKPOTRECORD.php", step.answer);
        if (step.pullUp)
            kit::test::pullUp(list->myTableView());
        else
            kit::test::pullToRefresh(list->myTableView());
        drain();
        sent = transport->requestsTo("USER_JACKPOTRECORD.php");
        EXPECT_TRUE(sent.back().url.ends_with(std::string("?") + step.query)) << sent.back().url;
        EXPECT_EQ(sent.back().header("sign"), signOver(sent.back(), {"PIN", "u_id"}));
        EXPECT_EQ(list->myTableView()->numberOfRows(0), static_cast<int>(step.rows));
    }
}

// Tapping a row raises its height from 90 to 135, shows its menu and moves its arrow's transform b
// from 0 to 1. It also folds any other row, and a second tap on the open row folds everything. The
// share button stays hidden throughout. A pull-down refresh leaves clickIndex at 0 and row 1
// folded.
TEST_F(LuckyScreensTest, OneRowUnfoldsAtATimeAndANewFirstPageFoldsIt) {
    const struct {
        int tapped;
        int unfolded;  // -1: none
    } taps[] = {{0, 0}, {2, 2}, {2, -1}, {1, 1}};
    for (const auto& step : taps) {
        tapRow(step.tapped);
        for (int row = 0; row < 3; ++row) {
            const bool open = row == step.unfolded;
            EXPECT_EQ(height(row), open ? 135 : 90) << step.tapped << " row " << row;
            EXPECT_EQ(cell(row)->menuBgView()->isHidden(), !open);
            EXPECT_NEAR(cell(row)->baskArrowImage()->transform().b, open ? 1 : 0, 1e-9);
            EXPECT_TRUE(cell(row)->shareButton()->isHidden());
        }
    }
    transport->routeJson("USER_JACKPOTRECORD.php", wins(3, "新"));
    kit::test::pullToRefresh(list->myTableView());
    drain();
    EXPECT_EQ(list->clickIndex(), 0);
    EXPECT_EQ(height(1), 90);
}

// Only the string "1" or the number 1 disables the button. "0", "", null and "1 " with a trailing
// space leave it enabled.
TEST_F(LuckyScreensTest, BaskButtonIsDisabledOnlyForAPostedWin) {
    const struct {
        Json status;
        bool enabled;
    } cases[] = {{"1", false}, {1, false}, {"0", true}, {"", true}, {nullptr, true}, {"1 ", true}};
    for (const auto& c : cases) {
        LuckyRecordCell row;
        row.setLuckyRecordCellData(wins(1, "x", c.status)[0], true);
        EXPECT_EQ(row.luckyBaskButton()->isEnabled(), c.enabled) << c.status.dump();
    }
}

// Three requests are held: the pull-up, the refresh and the refresh repeated because of the post.
// Releasing them newest first must still end with only the last refresh's single row, page back at
// 1 and the header stopped.
TEST_F(LuckyScreensTest, OnlyTheNewestRefreshIsShownWhateverOrderAnswersCome) {
    transport->holdResponses(true);
    transport->routeJson("USER_JACKPOTRECORD.php", wins(2, "旧"));
    kit::test::pullUp(list->myTableView());
    list->refreshLuckyRecord();
    transport->routeJson("USER_JACKPOTRECORD.php", wins(1, "最新"));
    list->refreshLuckyRecord();  // a post while that refresh runs: asked again
    ASSERT_EQ(transport->heldCount(), 3u);
    // Answers in reverse: the newest refresh first, then the older refresh and the pull-up.
    for (size_t index : {2, 1, 0}) {
        ASSERT_TRUE(transport->release(index));
        drain();
    }
    EXPECT_EQ(list->records().size(), 1u);
    EXPECT_EQ(list->records()[0]["title"], "最新0");
    EXPECT_EQ(list->page(), 1);
    EXPECT_FALSE(list->myTableView()->refreshHeader()->isRefreshing());
}

// The photo check comes before the symbol check: "a&b" without a photo reports the missing photo,
// and only with one does it report the symbol. The guard adds a picture only while slot 1 is still
// free, so the later case does not add a second one.
TEST_F(LuckyScreensTest, EditorChecksTheTextAndPhotosInOrder) {
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    struct Case {
        std::string text;
        bool photo;
        const char* message;
    };
    const Case cases[] = {
        {"", false, "请填写你想说的话"},           {std::string(151, 'a'), false, "输入的内容不得大于150个字！"},
        {"a&b", false, "请至少上传一张图片"},      {"a&b", true, "晒单文字不能含有特殊符号"},
        {"a+b", true, "晒单文字不能含有特殊符号"},
    };
    for (const Case& c : cases) {
        if (c.photo && editor->form().photoSlots->selectIndex() == 1) {
            ASSERT_TRUE(editor->form().photoSlots->addPicture(TestPictures::halves(40, 40)));
        }
        submit(editor, c.text);
        EXPECT_EQ(dialogMessage(), c.message) << c.text;
        answerDialog("确定");
    }
    EXPECT_TRUE(transport->requestsTo("USER_BASKSINGLE_ADD.php").empty());
}

// Adding a photo writes baskImage_1.png to the documents directory at the same 200×120 size. For
// that size the band is the middle half of the width and rows 20 to 60.
TEST_F(LuckyScreensTest, StoredPhotosCarryTheMarkInTheirMiddleBand) {
    auto editor = openEditor();
    const auto photo = TestPictures::halves(200, 120);
    ASSERT_TRUE(editor->form().photoSlots->addPicture(photo));
    const auto stored = TestPictures::readPng(kit::Paths::documentsDirectory() / "baskImage_1.png");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->pixelWidth(), 200);
    EXPECT_EQ(stored->pixelHeight(), 120);
    const kit::Rect band = Watermark::centreBand(photo->size());
    EXPECT_EQ(band, (kit::Rect{50, 20, 100, 40}));
    const Difference found = differences(*photo, *stored, band);
    EXPECT_TRUE(found.inside);
    EXPECT_FALSE(found.outside);
}

// Row 1 makes the editor post pn_id "91". Deleting the first of two photos sends the 50-wide one
// as img1. With replies held, the second confirmClick adds no request, and text stays out of the
// sign. The first release answers the post, which makes the list ask for page 1 again. The second
// release answers that reload, whose posted status disables row 0's button.
TEST_F(LuckyScreensTest, PostGoesOnceWithPhotosInSlotOrderAndReloadsTheWins) {
    auto editor = openEditor(1);
    ASSERT_TRUE(editor->form().photoSlots->addPicture(TestPictures::halves(30, 10)));
    ASSERT_TRUE(editor->form().photoSlots->addPicture(TestPictures::halves(50, 10)));
    ASSERT_TRUE(kit::test::tap(editor->form().photoSlots->delectButton(1)));
    transport->clearRequests();
    transport->holdResponses(true);
    submit(editor, "中了 100%");
    editor->confirmClick();
    const auto sent = transport->requestsTo("USER_BASKSINGLE_ADD.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(queryKeys(sent[0]), (std::vector<std::string>{"pn_id", "p_id", "u_id", "text"}));
    EXPECT_EQ(queryValue(sent[0], "pn_id"), "91");
    EXPECT_EQ(queryValue(sent[0], "text"), "中了 100%");
    EXPECT_EQ(sent[0].header("sign"), signOver(sent[0], {"pn_id", "p_id", "u_id"}));
    ASSERT_EQ(sent[0].parts.size(), 1u);
    EXPECT_EQ(sent[0].parts[0].name, "img1");
    EXPECT_EQ(kit::Picture::decode(sent[0].parts[0].data)->pixelWidth(), 50);

    transport->routeJson("USER_JACKPOTRECORD.php", wins(3, "奖品", "1"));
    transport->releaseAll();
    drain();
    transport->releaseAll();
    drain();
    EXPECT_EQ(transport->requestsTo("USER_JACKPOTRECORD.php").back().url.find("PIN=1&"),
              transport->requestsTo("USER_JACKPOTRECORD.php").back().url.find("?") + 1);
    EXPECT_EQ(dialogMessage(), "晒单成功");
    answerDialog("知道了");
    EXPECT_EQ(top(), list);
    EXPECT_FALSE(cell(0)->luckyBaskButton()->isEnabled());
}

// Each failing answer keeps the editor and the typed text. Refused shows the server's msg, while
// unreadable and failed differ only by the trailing "！". Only the accepted case closes the editor.
TEST_F(LuckyScreensTest, OnlyAnAcceptedPostClosesTheEditorAndAPostIsNeverSentTwice) {
    struct Case {
        const char* name;
        std::function<kit::HttpResponse()> reply;
        const char* message;
        const char* button;
        bool closes;
    };
    const Case cases[] = {
        {"refused", [] { return answer(200, "application/json", R"({"succeed":"0","msg":"已晒过"})"); }, "已晒过",
         "知道了", false},
        {"unreadable", [] { return answer(200, "application/json", R"("oops")"); }, "发布晒单失败，请稍后重试！",
         "确定", false},
        {"failed", [] { return failure("offline"); }, "发布晒单失败，请稍后重试", "确定", false},
        {"accepted", [] { return answer(200, "application/json", R"({"succeed":"1","msg":"好"})"); }, "好", "知道了",
         true},
    };
    auto editor = openEditor();
    ASSERT_TRUE(editor->form().photoSlots->addPicture(TestPictures::halves(20, 20)));
    for (const Case& c : cases) {
        transport->route("USER_BASKSINGLE_ADD.php", c.reply());
        submit(editor, "开心");
        EXPECT_EQ(dialogMessage(), c.message) << c.name;
        answerDialog(c.button);
        EXPECT_EQ(top() != editor, c.closes) << c.name;
        EXPECT_EQ(editor->form().text->text(), "开心");
    }

    // Accepted while another dialog is open: the editor still closes, and sends nothing more.
    drain();
    advance(1);
    editor = openEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->form().photoSlots->addPicture(TestPictures::halves(20, 20)));
    CustomDialogView::create("温馨提示", "别的消息", {"确定"})->showWithCompletion({});
    // The count is taken before the second editor's submission, so exactly one more request may
    // follow it.
    const size_t before = transport->requestsTo("USER_BASKSINGLE_ADD.php").size();
    editor->form().text->setText("开心");
    editor->confirmClick();  // the dialog covers the screen: as a tap would
    drain();
    editor->confirmClick();
    advance(1);
    EXPECT_NE(top(), editor);
    EXPECT_EQ(transport->requestsTo("USER_BASKSINGLE_ADD.php").size(), before + 1);
}

// reset clears shared service state before the check and again afterwards, so other tests see none
// of this post. The screenshot is sized like the list view and goes to WechatTimeline as an image
// message with empty text and the stored downLoadURL.
TEST_F(LuckyScreensTest, ShareHandsAStampedScreenshotToMoments) {
    kit::ShareService::shared().reset();
    kit::UserDefaults::standard().set("downLoadURL", "http://shop.example/app");
    list->shareButtonClick(*cell(0)->shareButton());
    const auto& posts = kit::ShareService::shared().directPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].target, kit::ShareService::Target::WechatTimeline);
    EXPECT_EQ(posts[0].text, "");
    EXPECT_EQ(posts[0].shareData.url, "http://shop.example/app");
    EXPECT_EQ(posts[0].shareData.messageType, kit::ShareService::MessageType::Image);
    ASSERT_TRUE(posts[0].image);
    EXPECT_EQ(posts[0].image->size(), list->view()->frame().size());

    const auto screenshot = TestPictures::halves(300, 400);
    // For a 300×400 picture the bottom band is {20, 276, 260, 104}, and addImage may change pixels
    // only there, allowing the one-pixel margin.
    const kit::Rect band = Watermark::bottomBand(screenshot->size());
    EXPECT_EQ(band, (kit::Rect{20, 276, 260, 104}));
    const auto stamped = LuckyViewController::addImage(*screenshot);
    ASSERT_TRUE(stamped);
    const Difference found = differences(*screenshot, *stamped, band);
    EXPECT_TRUE(found.inside);
    EXPECT_FALSE(found.outside);
    drain();
    kit::ShareService::shared().reset();
}

}  // namespace
