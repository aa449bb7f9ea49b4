/*
 * Tests the first-launch guide that FirstLaunchGuide::attach adds to a MainTabBarController: which
 * pictures its pages use at each screen height, that the fristOpenApp default limits it to one
 * showing, and that only the last page ends it. A guide is found as a CNScrollView under the
 * shell's view, and its pages as ItemsView subviews tagged pageTagBase plus their index. Tests
 * resize the screen, so TearDown restores 375 by 667 for the next test.
 */
#include "support/ScreenTestFixture.h"

#include "app/guide/CNScrollView.h"
#include "app/guide/FirstLaunchGuide.h"
#include "app/guide/ItemsView.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Screen.h"

namespace {

class GuideTest : public ScreenTestFixture {
protected:
    std::shared_ptr<MainTabBarController> shell = MainTabBarController::create();

    void SetUp() override {
        ScreenTestFixture::SetUp();
        shell->setViewControllers({std::make_shared<kit::ViewController>()});
        window->setRootViewController(shell);
        // After attach, posting showGuidePageNotification shows the guide, as
        // ShownOnceAndEndedByTheLastPageOnly relies on.
        FirstLaunchGuide::attach(*shell);
    }
    void TearDown() override {
        kit::Screen::main().setSize(375, 667);
        ScreenTestFixture::TearDown();
    }

    std::vector<std::shared_ptr<CNScrollView>> guides() const {
        return kit::test::findAllOf<CNScrollView>(shell->view());
    }
    // Reads each page's background image name in index order. The static_pointer_cast assumes
    // every tagged page is an ItemsView.
    static std::vector<std::string> pictures(const CNScrollView& guide) {
        std::vector<std::string> names;
        for (int i = 0; i < guide.itemsCount(); ++i) {
            auto page =
                std::static_pointer_cast<ItemsView>(guide.scrollView()->viewWithTag(CNScrollView::pageTagBase + i));
            names.push_back(page->bgImageView()->imageName());
        }
        return names;
    }
};

}  // namespace

TEST_F(GuideTest, PicturesByScreenHeight) {
    struct Case {
        double height;
        std::vector<std::string> names;
    };
    const Case cases[] = {{667, {"start1", "start2", "start3", "start4"}},
                          {480, {"start2_1", "start2_2", "start2_3", "start2_4"}}};
    for (const auto& c : cases) {
        // Clearing fristOpenApp lets showGuidePage show again each round. The guide is removed at
        // the end of a round, so back() always holds this round's guide.
        kit::UserDefaults::standard().remove("fristOpenApp");
        kit::Screen::main().setSize(320, c.height);
        shell->showGuidePage();
        ASSERT_FALSE(guides().empty());
        EXPECT_EQ(pictures(*guides().back()), c.names);
        guides().back()->removeFromSuperview();
    }
}

TEST_F(GuideTest, ShownOnceAndEndedByTheLastPageOnly) {
    // The second post adds nothing, because the first showing already set fristOpenApp to "1".
    kit::NotificationCenter::defaultCenter().post("showGuidePageNotification");
    kit::NotificationCenter::defaultCenter().post("showGuidePageNotification");
    ASSERT_EQ(guides().size(), 1u);
    EXPECT_EQ(kit::UserDefaults::standard().string("fristOpenApp"), "1");
    auto guide = guides().front();
    guide->itemsClick();
    EXPECT_EQ(guides().size(), 0u) << "the last page's tap ends the guide";

    kit::UserDefaults::standard().remove("fristOpenApp");
    shell->showGuidePage();
    guide = guides().front();
    auto first = guide->scrollView()->viewWithTag(CNScrollView::pageTagBase);
    // A tap on the first page is ignored, so the guide stays.
    kit::test::tap(first);
    EXPECT_EQ(guides().size(), 1u) << "other pages take no tap";
}

TEST_F(GuideTest, TheLastPageIsAControlTheConsoleListsByNameAndTaps) {
    shell->showGuidePage();
    ASSERT_EQ(guides().size(), 1u);
    // A dump lists only the controls a finger could use, so it is empty while the guide's first
    // page shows.
    const auto controls = [] { return console("dump")["controls"].get<std::vector<std::string>>(); };
    EXPECT_EQ(controls(), std::vector<std::string>{}) << "the first pages take no tap";
    // Each drag moves 300 points to the left, one page over, and advance(1) lets the scroll
    // settle. After itemsCount - 1 drags the last page shows.
    for (int page = 1; page < guides().front()->itemsCount(); ++page) {
        ASSERT_EQ(console("drag 300 300 -300 0")["ok"], true) << page;
        advance(1);
    }
    EXPECT_EQ(controls(), std::vector<std::string>{CNScrollView::lastPageIdentifier});
    EXPECT_EQ(namelessControls(), std::vector<std::string>{});
    EXPECT_EQ(console(std::string("tap #") + CNScrollView::lastPageIdentifier)["ok"], true);
    EXPECT_TRUE(guides().empty());
}

TEST_F(GuideTest, TurningEffectIsFlatAtRest) {
    // At offset 375 on page 1 the transform is the identity. 100 points further it scales below 1
    // with a positive b, and flipping the last argument negates b.
    EXPECT_TRUE(CNScrollView::transformFor(375, 1, true).isIdentity());
    const kit::Transform turning = CNScrollView::transformFor(375 + 100, 1, true);
    EXPECT_LT(turning.a, 1);
    EXPECT_GT(turning.b, 0);
    EXPECT_DOUBLE_EQ(CNScrollView::transformFor(375 + 100, 2, false).b,
                     CNScrollView::transformFor(375 + 100, 2, true).b * -1);
}
