/*
 * Tests the share sheet of the shared ShareService, presented over a view controller in a key
 * window. Presenting records the sheet, including its text, image and per-target share data. It
 * also shows a sheet whose buttons follow the given target order, with a close button at the end.
 * Tapping a target reports it once to the callback and removes the sheet, while closing reports no
 * target. TearDown resets the shared service and the application, so no sheet carries over to the
 * next test.
 */
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/services/ShareService.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Target = kit::ShareService::Target;

class ShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Both the service and the application are shared across tests, so both are reset here.
        share.reset();
        kit::Application::shared().reset();
    }

    bool present() {
        kit::ShareService::Sheet sheet;
        sheet.appKey = "key";
        sheet.shareText = "来看看";
        sheet.shareImage = "AppIcon";
        // This order sets the order of the sheet's buttons, as the titles checked below show.
        sheet.targets = {Target::WechatTimeline, Target::Qzone, Target::WechatSession, Target::QQ};
        return share.presentShareSheet(screen, sheet, [this](std::optional<Target> target) {
            ++answers;
            chosen = target;
        });
    }

    kit::ShareService& share = kit::ShareService::shared();
    std::shared_ptr<kit::Window> window = kit::Window::create();
    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
    int answers = 0;
    std::optional<Target> chosen;
};

TEST_F(ShareSheetTest, RecordsWhatWasSharedAndReportsTheChosenTargetOnce) {
    // Share data set for QQ before presenting appears in the recorded sheet under the same target.
    share.shareData(Target::QQ) = {"星澜集市", "http://link"};
    ASSERT_TRUE(present());
    const auto& sheet = share.presentedSheets().back();
    EXPECT_EQ(sheet.shareText, "来看看");
    EXPECT_EQ(sheet.shareImage, "AppIcon");
    EXPECT_EQ(sheet.shareData.at(Target::QQ).url, "http://link");
    auto shown = share.shownSheet();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->buttonTitles(), (std::vector<std::string>{"微信朋友圈", "QQ空间", "微信好友", "QQ", "关闭"}));

    ASSERT_TRUE(kit::test::tapText(window, "QQ空间"));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(chosen, Target::Qzone);
    // Once a target has been chosen, no sheet is shown any more.
    EXPECT_FALSE(share.shownSheet());
}

TEST_F(ShareSheetTest, ClosingReportsNoTarget) {
    ASSERT_TRUE(present());
    ASSERT_TRUE(kit::test::tapText(window, "关闭"));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(chosen);
}

}  // namespace
