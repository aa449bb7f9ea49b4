/*
 * Tests HeaderedViewController through PlainScreen, which records in buildContent whether the
 * header is already in the view and keeps that header. The tests check the title, background, back
 * button and hidden back button.
 */
#include "support/ScreenTestFixture.h"

#include "kit/automation/Interact.h"
#include "ui/HeaderedViewController.h"

namespace {

// A screen with one view of its own under the header.
class PlainScreen : public HeaderedViewController {
public:
    explicit PlainScreen(Header header) : HeaderedViewController(std::move(header)) {}
    std::shared_ptr<ScreenHeader> shownHeader;
    bool headerBeforeContent = false;

protected:
    void buildContent() override {
        // True only when the header was added to the view before buildContent ran.
        headerBeforeContent = header() && header()->superview() == view();
        shownHeader = header();
    }
};

class HeaderedViewControllerTest : public ScreenTestFixture {};

}  // namespace

TEST_F(HeaderedViewControllerTest, BuildsTheHeaderFirstAndItsBackButtonLeaves) {
    auto screen = std::make_shared<PlainScreen>(PlainScreen::Header{"标题", kit::Color::white()});
    push(screen);
    ASSERT_TRUE(screen->headerBeforeContent);
    EXPECT_EQ(screen->shownHeader->titleLabel()->text(), "标题");
    EXPECT_EQ(screen->view()->backgroundColor(), kit::Color::white());
    // Tapping back pops the screen; advancing one second lets the pop animation finish.
    ASSERT_TRUE(kit::test::tap(screen->shownHeader->backButton()));
    advance(1);
    EXPECT_NE(stack()->topViewController(), screen);
}

TEST_F(HeaderedViewControllerTest, ATabsRootHasNoBackButton) {
    // The third header field marks the screen as a tab's root, which hides the back button.
    auto screen = std::make_shared<PlainScreen>(PlainScreen::Header{"根", kit::Color::white(), true});
    push(screen);
    EXPECT_TRUE(screen->shownHeader->backButton()->isHidden());
}
