/*
 * Drives the feedback screen through validation dialogs, the signed POST to MESSAGE.php with
 * optional photo parts, its handling of server answers, one submission at a time, the placeholder
 * and the tab bar. SetUp routes a success answer, then pushes a blank controller and the screen,
 * so a closed screen leaves something else on top. submit types and confirms through
 * typeAndConfirm and then drains. dialogMessage and answerDialog then read and dismiss whatever
 * dialog resulted. Because success closes the screen, tests that go on afterwards push a freshly
 * created one.
 */
#include "support/UserCentreScreenTest.h"

#include "support/PhotoLibrary.h"
#include "support/TestPictures.h"

#include "TextPhotosSteps.h"

#include "usercenter/FeedbackViewController.h"
#include "usercenter/MoreViewController.h"

#include "ui/CustomDialogView.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"

using kit::Json;

namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // two UTF-16 units

// Zero or fewer repetitions give an empty string.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

class FeedbackTest : public UserCentreScreenTest {
protected:
    void SetUp() override {
        UserCentreScreenTest::SetUp();
        transport->routeJson("MESSAGE.php", {{"succeed", "1"}, {"msg", "感谢您的反馈"}});
        push(std::make_shared<kit::ViewController>(), userCentreTab);
        push(screen, userCentreTab);
    }
    void submit(const std::string& text) {
        ASSERT_TRUE(typeAndConfirm(*screen, text));
        drain();
    }

    // The member initialiser runs before SetUp, so SetUp can already push this screen.
    std::shared_ptr<FeedbackViewController> screen = FeedbackViewController::create("意见反馈入口");
};

// The emptiness check runs first, then length, then the characters. 151 apostrophes therefore
// report length rather than the symbol rule. 75 two-unit characters plus "a" make 151 UTF-16
// units, although that is only 76 characters, so the 150 limit counts UTF-16 units. After all
// cases, no request may have gone out.
TEST_F(FeedbackTest, TextIsCheckedInOrderBeforeAnythingIsSent) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"", "请填写你想反馈的内容"},
        {std::string(151, 'a'), "输入的内容不得大于150个字！"},
        {repeated(kEmoji, 75) + "a", "输入的内容不得大于150个字！"},
        {std::string(151, '\''), "输入的内容不得大于150个字！"},
        {"it's", "反馈信息不能含有特殊符号"},
        {"a+b", "反馈信息不能含有特殊符号"},
        {"a&b", "反馈信息不能含有特殊符号"},
    };
    for (const Case& c : cases) {
        submit(c.text);
        EXPECT_EQ(dialogMessage(), c.message) << c.text;
        answerDialog("确定");
    }
    EXPECT_TRUE(transport->requestsTo("MESSAGE.php").empty());
}

// 75 two-unit characters, exactly 150 units, pass. So do three spaces and text containing '#', '%'
// and a newline, all sent unchanged. The sign covers u_id only, never text, and a send without
// photos carries no parts.
TEST_F(FeedbackTest, TextGoesAsTypedWithTheFilledSlotsOnly) {
    for (const std::string& text : {repeated(kEmoji, 75), std::string("   "), std::string("#1 100%\n第二行")}) {
        submit(text);
        const auto sent = transport->requestsTo("MESSAGE.php").back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(queryKeys(sent), (std::vector<std::string>{"u_id", "text"}));
        EXPECT_EQ(queryValue(sent, "text"), text);
        EXPECT_EQ(sent.header("sign"), signOver(sent, {"u_id"}));
        EXPECT_TRUE(sent.parts.empty());
        EXPECT_EQ(dialogMessage(), "感谢您的反馈");
        answerDialog("知道了");
        push(screen = FeedbackViewController::create(), userCentreTab);
    }

    // Two photos, the first deleted: the former second goes alone, as "img1".
    ASSERT_TRUE(screen->form().photoSlots->addPicture(TestPictures::halves(30, 10)));
    // 30 and 50 are the pictures' widths, so the 50 checked on the decoded part proves which photo
    // survived.
    ASSERT_TRUE(screen->form().photoSlots->addPicture(TestPictures::halves(50, 10)));
    ASSERT_TRUE(kit::test::tap(screen->form().photoSlots->delectButton(1)));
    submit("看图");
    const auto sent = transport->requestsTo("MESSAGE.php").back();
    ASSERT_EQ(sent.parts.size(), 1u);
    EXPECT_EQ(sent.parts[0].name, "img1");
    EXPECT_EQ(sent.parts[0].fileName, "feedbackImage_1.png");
    EXPECT_EQ(kit::Picture::decode(sent.parts[0].data)->pixelWidth(), 50);
}

// A refusal shows the server's msg, and an unreadable body shows the fixed message ending in "！".
// Neither closes the screen. A transport failure shows the same message without "！" and keeps the
// typed text. In every case sending() is cleared afterwards.
TEST_F(FeedbackTest, OnlyAnAcceptedFeedbackClosesTheScreen) {
    struct Case {
        const char* name;
        Json answer;
        const char* message;
        const char* button;
        bool closes;
    };
    const Case cases[] = {
        {"refused", {{"succeed", "0"}, {"msg", "请稍后再试"}}, "请稍后再试", "知道了", false},
        {"unreadable", "oops", "反馈信息提交失败，请稍后重试！", "确定", false},
        {"accepted", {{"succeed", "1"}, {"msg", "感谢您的反馈"}}, "感谢您的反馈", "知道了", true},
    };
    for (const Case& c : cases) {
        transport->routeJson("MESSAGE.php", c.answer);
        submit("很好用");
        EXPECT_EQ(dialogMessage(), c.message) << c.name;
        answerDialog(c.button);
        EXPECT_EQ(top() != screen, c.closes) << c.name;
        EXPECT_FALSE(screen->sending().isSending()) << c.name;
    }
    push(screen = FeedbackViewController::create(), userCentreTab);
    transport->routeFailure("MESSAGE.php", "offline");
    submit("很好用");
    EXPECT_EQ(dialogMessage(), "反馈信息提交失败，请稍后重试");
    EXPECT_EQ(screen->form().text->text(), "很好用");
}

// With replies held, the first request stays pending. While it does, the view ignores touches and
// a second confirmClick sends nothing. A success that arrives while another dialog is open still
// closes the screen.
TEST_F(FeedbackTest, OneSubmissionAtATimeAndACrowdedOutSuccessStillCloses) {
    transport->holdResponses(true);
    submit("第一次");
    ASSERT_TRUE(screen->sending().isSending());
    EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
    screen->confirmClick();
    EXPECT_EQ(transport->requestsTo("MESSAGE.php").size(), 1u);

    CustomDialogView::create("温馨提示", "别的消息", {"确定"})->showWithCompletion({});
    transport->releaseAll();
    drain();
    EXPECT_NE(top(), screen);
}

// The hint is re-evaluated on every edit, including a delete that empties the text.
TEST_F(FeedbackTest, PlaceholderShowsOnlyOverAnEmptyText) {
    EXPECT_FALSE(screen->form().hint->isHidden());
    ASSERT_TRUE(kit::test::type(screen->form().text, "x"));
    EXPECT_TRUE(screen->form().hint->isHidden());
    ASSERT_TRUE(kit::test::deleteBackward(screen->form().text));
    EXPECT_FALSE(screen->form().hint->isHidden());
}

// Slots are filled one at a time. After each add, that slot's delete mark must be visible and its
// window frame, converted against nullptr, must not overlap the caption's.
TEST_F(FeedbackTest, TheDeleteMarksStayClearOfThePhotoCaption) {
    const auto caption = kit::test::findText(screen->view(), "(图片最多上传3张，也可以不传图片)");
    ASSERT_TRUE(caption);
    const kit::Rect captionFrame = caption->convertRect(caption->bounds(), nullptr);
    const auto& slots = screen->form().photoSlots;
    for (int slot = 1; slot <= PhotoSlots::slotCount; ++slot) {
        ASSERT_TRUE(slots->addPicture(TestPictures::halves(20, 20)));
        const auto& mark = slots->delectButton(slot);
        EXPECT_FALSE(mark->isHidden());
        EXPECT_FALSE(mark->convertRect(mark->bounds(), nullptr).intersects(captionFrame)) << "mark " << slot;
    }
}

// Picking a photo through the library moves selectIndex to the next slot, 2, and must not stop the
// bar from returning. Over MoreViewController, the bar stays hidden after going back.
TEST_F(FeedbackTest, TabBarComesBackOnlyWhenThisScreenHidItEvenAfterAPhotoWasPicked) {
    PhotoLibrary library;
    library.add("a.png", 40, 40);
    EXPECT_TRUE(tabs->isTabBarHidden());
    ASSERT_TRUE(kit::test::tap(screen->form().photoSlots->addImageButton(1)));
    ASSERT_TRUE(PhotoLibrary::pick(*screen, "a.png"));
    EXPECT_EQ(screen->form().photoSlots->selectIndex(), 2);
    screen->leftItemClick();
    advance(1);
    EXPECT_FALSE(tabs->isTabBarHidden());

    // Opened from the More page, which keeps the bar hidden.
    push(MoreViewController::create(), userCentreTab);
    push(screen = FeedbackViewController::create(), userCentreTab);
    screen->leftItemClick();
    advance(1);
    EXPECT_TRUE(tabs->isTabBarHidden());
}

}  // namespace
