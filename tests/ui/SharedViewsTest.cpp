/*
 * Tests shared views on a screen fixture whose time moves only through advance, so animations and
 * timed removals run only when a test steps past them. The views are CustomDialogView's layout,
 * answers and one-per-window rule, the YJAlertView toast and LoadingView. The tests also cover
 * SendingGuard on its own and sharing one indicator, HiProgressView's fill, ScreenHeader's cart
 * button, and SalesProgress's bar and counts.
 */
#include "support/ScreenTestFixture.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/ui/Screen.h"
#include "ui/CustomDialogView.h"
#include "ui/HiProgressView.h"
#include "ui/LoadingView.h"
#include "ui/SalesProgress.h"
#include "ui/ScreenHeader.h"
#include "ui/SendingGuard.h"
#include "ui/YJAlertView.h"

#include <cmath>
#include <limits>

using kit::test::findText;
using kit::test::tapText;

namespace {

class SharedViewsTest : public ScreenTestFixture {};

std::shared_ptr<kit::View> buttonAt(const CustomDialogView& dialog, int index) {
    // Dialog buttons are found by tag: buttonTagBase plus their index in the list given to create.
    return dialog.contentView()->viewWithTag(CustomDialogView::buttonTagBase + index);
}

}  // namespace

TEST_F(SharedViewsTest, DialogButtonRowTable) {
    struct Case {
        std::vector<std::string> buttons;
        double width;
        bool divider;
    };
    // One button spans the 260-wide card. Two buttons split it into 129.5-wide halves with a
    // 1-wide divider at 129.5, giving 129.5 + 1 + 129.5 = 260.
    const Case cases[] = {{{"确定"}, 260, false}, {{"继续购物", "查看抢单记录"}, 129.5, true}};
    for (const auto& c : cases) {
        auto dialog = CustomDialogView::create("温馨提示", "消息", c.buttons);
        dialog->showWithCompletion({});
        const auto first = std::static_pointer_cast<kit::Button>(buttonAt(*dialog, 0));
        EXPECT_DOUBLE_EQ(first->frame().width, c.width);
        // The first button's title is red, and the second's is grey.
        EXPECT_EQ(first->currentTitleColor(), kit::Color::rgb(181, 29, 35));
        const auto dividers = kit::test::findAll(dialog->contentView(), [&](const kit::View& v) {
            // A divider is told apart from other views by being 1 wide and exactly as high as a
            // button.
            return v.frame().width == 1 && v.frame().height == CustomDialogView::buttonHeight;
        });
        EXPECT_EQ(dividers.size(), c.divider ? 1u : 0u);
        if (c.divider) {
            EXPECT_DOUBLE_EQ(dividers.front()->frame().x, 129.5);
            const auto second = std::static_pointer_cast<kit::Button>(buttonAt(*dialog, 1));
            EXPECT_EQ(second->currentTitleColor(), kit::Color::rgb(100, 100, 100));
            EXPECT_DOUBLE_EQ(second->frame().maxX(), CustomDialogView::cardWidth);
        }
        EXPECT_DOUBLE_EQ(first->frame().maxY(), dialog->contentView()->frame().height) << "buttons end the card";
        answerDialog(c.buttons.front());
        EXPECT_TRUE(openDialogs().empty());
        EXPECT_FALSE(dialog->superview()) << "removed once the closing animation ended";
    }
}

TEST_F(SharedViewsTest, PressedButtonIndexReachesTheCompletionOnce) {
    std::vector<int> answers;
    auto dialog = CustomDialogView::create("", "支付成功", {"继续购物", "查看抢单记录"});
    dialog->showWithCompletion([&](int index) { answers.push_back(index); });
    // The opening animation is run out before the tap.
    advance(CustomDialogView::animationDuration);
    ASSERT_TRUE(tapText(dialog->contentView(), "查看抢单记录"));
    // A second press, made by index after the tap, must not reach the completion again, so answers
    // holds only the tapped index 1.
    dialog->buttonAction(0);
    advance(1);
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(SharedViewsTest, OnlyOneDialogPerWindow) {
    int firstAnswers = 0;
    int droppedAnswers = 0;
    CustomDialogView::create("温馨提示", "第一个", {"确定"})->showWithCompletion([&](int) { ++firstAnswers; });
    // A dialog is already open in the window, so this one is dropped and its completion never
    // runs.
    CustomDialogView::create("温馨提示", "第二个", {"确定"})->showWithCompletion([&](int) { ++droppedAnswers; });
    EXPECT_EQ(dialogMessage(), "第一个");
    answerDialog("确定");
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_EQ(firstAnswers, 1);
    EXPECT_EQ(droppedAnswers, 0) << "a dropped dialog's completion never runs";

    auto series = CustomDialogView::create("", "一", {"确定"});
    series->showWithCompletion({});
    auto second = CustomDialogView::create("", "二", {"确定"});
    // seriesAlert lets this dialog open over the first.
    second->seriesAlert = true;
    second->showWithCompletion({});
    EXPECT_EQ(openDialogs().size(), 2u) << "a series dialog may stack";
}

TEST_F(SharedViewsTest, ACompletionMayOpenTheNextDialogWhileTheFirstFadesOut) {
    // The completion opens a new dialog while the first is still fading out. The new one must be
    // shown rather than dropped as a second dialog.
    CustomDialogView::create("", "第一个", {"确定"})->showWithCompletion([](int) {
        CustomDialogView::create("", "下一个", {"确定"})->showWithCompletion({});
    });
    answerDialog("确定");
    EXPECT_EQ(dialogMessage(), "下一个");
}

TEST_F(SharedViewsTest, CardGrowsWithALongMessage) {
    auto shortDialog = CustomDialogView::create("温馨提示", "短", {"确定"});
    shortDialog->showInView(window, {});
    const double shortHeight = shortDialog->contentView()->frame().height;
    answerDialog("确定");
    // A 340-character message wraps over several lines, so the card must be more than 40 points
    // taller than for the one-character message.
    auto longDialog = CustomDialogView::create("温馨提示", std::string(40, 'x') + std::string(300, 'y'), {"确定"});
    longDialog->showInView(window, {});
    EXPECT_GT(longDialog->contentView()->frame().height, shortHeight + 40);
    EXPECT_DOUBLE_EQ(longDialog->contentView()->frame().midY(), window->frame().midY()) << "centred";
}

TEST_F(SharedViewsTest, ToastShowsItsTextAndRemovesItself) {
    auto screen = kit::View::create(kit::Screen::main().bounds());
    window->addSubview(screen);
    screen->addSubview(YJAlertView::create("发送成功"));
    screen->addSubview(YJAlertView::create());
    EXPECT_TRUE(findText(screen, "发送成功"));
    EXPECT_TRUE(findText(screen, "添加成功"));
    // Both toasts stay through 1.9 seconds and are gone at 2, each taking itself out of its
    // superview. The toast made without text shows a default text.
    advance(1.9);
    EXPECT_TRUE(findText(screen, "发送成功"));
    advance(0.1);
    EXPECT_FALSE(findText(screen, "发送成功"));
    EXPECT_TRUE(screen->subviews().empty());
}

TEST_F(SharedViewsTest, LoaderIsHiddenUntilStarted) {
    auto loader = LoadingView::create();
    EXPECT_TRUE(loader->isHidden());
    loader->startAnimating();
    EXPECT_FALSE(loader->isHidden());
    EXPECT_TRUE(loader->isAnimating());
    EXPECT_DOUBLE_EQ(loader->frame().midX(), kit::Screen::main().width() / 2);
    loader->stopAnimating();
    EXPECT_TRUE(loader->isHidden());
}

TEST_F(SharedViewsTest, SendingGuardLetsOneRequestOutAndTheScreenWaitOnIt) {
    auto screen = kit::View::create({0, 0, 375, 667});
    SendingGuard guard;
    guard.addTo(screen);
    EXPECT_EQ(guard.indicator()->superview(), screen);
    // Only one begin succeeds until end is called. While sending, the indicator spins and the
    // screen takes no taps.
    ASSERT_TRUE(guard.begin());
    EXPECT_FALSE(guard.begin());
    EXPECT_TRUE(guard.isSending());
    EXPECT_TRUE(guard.indicator()->isAnimating());
    EXPECT_FALSE(screen->isUserInteractionEnabled());
    guard.end();
    EXPECT_FALSE(guard.indicator()->isAnimating());
    EXPECT_TRUE(screen->isUserInteractionEnabled());
    // After end, a new request may begin.
    EXPECT_TRUE(guard.begin());
}

TEST_F(SharedViewsTest, ProgressFillTable) {
    struct Case {
        float progress;
        double fillX;
    };
    // The fill is a 200-wide view slid left by the missing part: x = (progress − 1) · 200, with
    // progress held to 0…1 and NaN taken as 0. For example, 0.5 gives −100 and 1.5 gives 0.
    const Case cases[] = {{0, -200}, {0.5f, -100}, {1, 0},
                          {1.5f, 0}, {-1, -200},   {std::numeric_limits<float>::quiet_NaN(), -200}};
    for (const auto& c : cases) {
        auto bar = HiProgressView::create({10, 10, 200, 6}, c.progress);
        EXPECT_DOUBLE_EQ(bar->progressView()->frame().x, c.fillX) << c.progress;
        // The track covers the whole bar in the bar's own coordinates.
        EXPECT_EQ(bar->trackView()->frame(), (kit::Rect{0, 0, 200, 6}));
    }
}

TEST_F(SharedViewsTest, HeaderCartButtonReturnsToTheCartTab) {
    auto screen = std::make_shared<kit::ViewController>();
    // Two screens on stack 1 give the cart button something to pop back from.
    push(std::make_shared<kit::ViewController>(), 1);
    push(screen, 1);
    auto header = ScreenHeader::create("标题");
    header->addCartButton(screen);
    screen->view()->addSubview(header);
    EXPECT_EQ(header->frame(), (kit::Rect{0, 0, 375, 64}));
    // The 300-wide title is centred on the 375-wide screen: (375 − 300) / 2 = 37.5.
    EXPECT_EQ(header->titleLabel()->frame(), (kit::Rect{37.5, 20, 300, 44}));
    // The cart button sits 10 from the right edge: 375 − 10 − 33 = 332.
    EXPECT_EQ(header->cartButton()->frame(), (kit::Rect{332, 25, 33, 33}));
    ASSERT_TRUE(kit::test::tap(header->cartButton()));
    // After the transition time, stack 1 is back at its root and the cart tab is selected.
    advance(1);
    EXPECT_EQ(stack(1)->viewControllers().size(), 1u);
    EXPECT_EQ(tabs->selectedIndex(), tabIndex(*tabs, ShopTab::cart));
}

// Two requests of one screen, each held by its own guard, spin the screen's one indicator and
// disable only their own button; the screen keeps taking taps.
TEST_F(SharedViewsTest, SharedIndicatorAndSendButtons) {
    auto screen = kit::View::create({0, 0, 320, 480});
    auto indicator = LoadingView::create();
    auto codeButton = kit::Button::create({0, 0, 80, 30});
    auto resetButton = kit::Button::create({0, 40, 80, 30});
    SendingGuard code;
    SendingGuard reset;
    // Both guards share one indicator, and each disables only its own send button, leaving the
    // screen taking taps.
    code.use(indicator, {.sendButton = codeButton});
    reset.use(indicator, {.sendButton = resetButton});

    ASSERT_TRUE(code.begin());
    EXPECT_TRUE(indicator->isAnimating());
    EXPECT_FALSE(codeButton->isEnabled());
    EXPECT_TRUE(resetButton->isEnabled());
    EXPECT_TRUE(screen->isUserInteractionEnabled());

    ASSERT_TRUE(reset.begin());
    // Ending the code request re-enables only its own button. The reset request keeps its button
    // off and is still sending.
    code.end();
    EXPECT_TRUE(codeButton->isEnabled());
    EXPECT_FALSE(resetButton->isEnabled());
    EXPECT_TRUE(reset.isSending());
}

TEST_F(SharedViewsTest, AGoneButtonIsNotKeptAlive) {
    auto button = kit::Button::create({0, 0, 80, 30});
    SendingGuard sending;
    // The guard must not own the button. Once the test drops it the weak pointer expires, and
    // begin and end still run with the button gone.
    sending.use(LoadingView::create(), {.sendButton = button});
    const std::weak_ptr<kit::Button> watched = button;
    button.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(sending.begin());
    sending.end();
}

TEST_F(SharedViewsTest, CountsUnderTheBarInTwoHalves) {
    auto panel = kit::View::create({0, 0, 300, 60});
    SalesProgress sales;
    // The counts rectangle is split in equal halves. A 270-wide rectangle at x 15 gives 135-wide
    // labels at 15 and 150, with the right one aligned right.
    sales.addTo(*panel, {.bar = {15, 17.5, 270, 5}, .counts = {15, 25, 270, 15}, .countColor = kit::Color::black()});
    EXPECT_EQ(sales.bar()->superview(), panel);
    EXPECT_EQ(sales.joinedLabel()->frame(), (kit::Rect{15, 25, 135, 15}));
    EXPECT_EQ(sales.remainLabel()->frame(), (kit::Rect{150, 25, 135, 15}));
    EXPECT_EQ(sales.remainLabel()->textAlignment(), kit::TextAlignment::Right);
}

TEST_F(SharedViewsTest, FillsFromARecord) {
    struct Case {
        const char* name;
        bool marksUnknown;
        kit::Json record;
        const char* joined;
        const char* remain;
        double fill;
    };
    const Case cases[] = {
        {"counts", false, {{"num", "100"}, {"buy_num", "60"}, {"re_num", "40"}}, "60 参与", "剩余 40", 0.6},
        {"missing, empty", false, kit::Json::object(), " 参与", "剩余 ", 0},
        {"missing, unknown", true, {{"num", "100"}}, "??? 参与", "剩余 ???", 0},
        {"numbers", true, {{"num", 10}, {"buy_num", 10}, {"re_num", 0}}, "10 参与", "剩余 0", 1},
    };
    for (const Case& c : cases) {
        auto panel = kit::View::create({0, 0, 300, 60});
        SalesProgress sales;
        sales.addTo(*panel, {.bar = {0, 15, 200, 8},
                             .counts = {0, 30, 200, 20},
                             .countColor = kit::Color::lightGray(),
                             .marksUnknown = c.marksUnknown});
        sales.show(c.record);
        EXPECT_EQ(sales.joinedLabel()->text(), c.joined) << c.name;
        EXPECT_EQ(sales.remainLabel()->text(), c.remain) << c.name;
        // For this 200-wide bar x = (fill − 1) · 200, so a fill of 0.6 gives −80.
        EXPECT_NEAR(sales.bar()->progressView()->frame().x, (c.fill - 1) * 200, 1e-3) << c.name;  // the fill slides in
    }
}
