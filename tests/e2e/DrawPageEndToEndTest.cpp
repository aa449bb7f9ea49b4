// The draw page against the sandbox shop, in process on the real run loop and HTTP client:
// a period sells out, its countdown runs down, the winner appears, and the calculation page's
// lucky number is the formula over the rows it shows.
#include "support/SandboxProcess.h"

#include "catalogue/DetailsViewController.h"
#include "catalogue/LuckyRuleViewController.h"
#include "catalogue/PublishLuckyCell.h"
#include "catalogue/PublishRuleCell.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Json.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/HttpClient.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Window.h"
#include "net/ServerHosts.h"
#include "ui/LoadingView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

// Seconds the sandbox counts down between a sell-out and its draw; the wait for the announced
// state allows this plus 10 seconds.
constexpr int kCountdownSeconds = 3;
constexpr const char* kProduct = "104";

class DrawPageEndToEndTest : public testing::Test {
protected:
    // Each run gets its own randomly named data directory, so user defaults and files from earlier
    // runs cannot leak in. The encryption algorithm is copied from the sandbox's key endpoint so
    // that the client encodes requests the way the sandbox reads them.
    void SetUp() override {
        std::random_device random;
        dataDirectory = std::filesystem::temp_directory_path() / ("shop-e2e-" + std::to_string(random()));
        std::filesystem::create_directories(dataDirectory);
        kit::Paths::setDataDirectory(dataDirectory);
        kit::UserDefaults::standard().open(dataDirectory);
        kit::UserDefaults::standard().set("EncryptionAlgorithm", kit::textOf(sandbox.controlGet("key")["cipher"]));
        ServerHosts::setApiHost(sandbox.baseUrl());
        kit::HttpClient::shared().setTransport(nullptr);

        window = kit::Window::create();
        tabs = kit::TabBarController::create();
        std::vector<std::shared_ptr<kit::ViewController>> stacks;
        // Five tabs, each with its own navigation stack; the test pushes only onto the first.
        for (int i = 0; i < 5; ++i)
            stacks.push_back(kit::NavigationController::create(std::make_shared<kit::ViewController>()));
        tabs->setViewControllers(stacks);
        // The cast holds because every tab was built by NavigationController::create just above.
        stack = std::static_pointer_cast<kit::NavigationController>(stacks.front());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }

    // Screens and the application are released before the run loop spins. Defaults are
    // synchronized while the directory still exists, and removal takes an error_code so a failed
    // delete does not throw during teardown.
    void TearDown() override {
        stack.reset();
        tabs.reset();
        window.reset();
        kit::Application::shared().reset();
        kit::RunLoop::main().runFor(0.1);  // late completions find their screens gone
        kit::UserDefaults::standard().synchronize();
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory, ignored);
    }

    // The running period of a product as the all-products list gives it.
    kit::Json runningRecord(const std::string& productId) {
        // Only pages 1 to 4 are searched; if the product is on none of them the result is null and
        // the test's is_object assertion fails.
        for (int page = 1; page < 5; ++page) {
            const auto list =
                sandbox
                    .signedGet("PRODUCT_ALL",
                               {{"pt_id", "0"}, {"PIN", std::to_string(page)}, {"idfa", "e2e"}, {"routermac", "m"}},
                               {"pt_id", "PIN", "idfa", "routermac"})
                    .json();
            for (const auto& record : list["pro"])
                if (kit::textOf(record, "p_id") == productId) return kit::Json::parse(record.dump());
        }
        return nullptr;
    }

    // Spins the main run loop, so network completions and timers fire while the condition is
    // polled; the tests treat false as a timeout.
    bool waitFor(const std::function<bool()>& condition, double seconds) {
        return kit::RunLoop::main().runUntil(condition, seconds);
    }

    SandboxProcess sandbox{SandboxProcess::Options{kCountdownSeconds, 7, false}};
    std::filesystem::path dataDirectory;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::TabBarController> tabs;
    std::shared_ptr<kit::NavigationController> stack;
};

TEST_F(DrawPageEndToEndTest, sellOutCountdownWinnerAndCalculationAgree) {
    const kit::Json record = runningRecord(kProduct);
    ASSERT_TRUE(record.is_object()) << "no running period of product " << kProduct;
    const std::string pnId = kit::textOf(record, "pn_id");

    auto page = DetailsViewController::create();
    page->setCommodityDict(record);
    stack->pushViewController(page, true);
    // A visible table with the loading view no longer animating means the first load has finished.
    ASSERT_TRUE(waitFor([&] { return !page->myTableView()->isHidden() && !page->loadingView()->isAnimating(); }, 10));
    EXPECT_TRUE(page->layout().selling);
    EXPECT_FALSE(page->shopBarView()->isHidden());

    // Every remaining share is sold: the period closes and counts down to its draw.
    ASSERT_TRUE(sandbox.control("sellout", {{"pn_id", pnId}})["ok"].get<bool>());
    // The sell-out happened only on the sandbox, so the page is refreshed by hand to learn of it.
    page->headerRereshing();
    ASSERT_TRUE(waitFor([&] { return page->layout().state == DetailsState::closedCounting; }, 10));
    EXPECT_FALSE(page->userView()->countDowmView()->isHidden());
    EXPECT_EQ(page->userView()->accountLabel()->text(), "获奖账户：???");

    // The countdown reaches zero and the page refreshes by itself to show the winner.
    ASSERT_TRUE(waitFor([&] { return page->layout().state == DetailsState::closedAnnounced; }, kCountdownSeconds + 10));
    // The sandbox's own record of the period supplies the expected lucky number and share count.
    const auto period = sandbox.controlGet("period", "pn_id=" + pnId);
    const std::string lucky = kit::textOf(period["lucky"]);
    EXPECT_EQ(page->userView()->luckNumLabel()->text(), "幸运号码:" + lucky);
    EXPECT_NE(page->userView()->accountLabel()->text(), "获奖账户：???");
    EXPECT_FALSE(page->userView()->luckyNumButton()->isHidden());

    // The calculation page: its lucky number is the formula over the summed rows it shows.
    ASSERT_TRUE(kit::test::tap(page->userView()->calculateButton()));
    auto calculation = std::dynamic_pointer_cast<LuckyRuleViewController>(stack->topViewController());
    ASSERT_TRUE(calculation);
    ASSERT_TRUE(waitFor([&] { return !calculation->myTableView()->isHidden(); }, 10));
    auto& table = *calculation->myTableView();
    long long sum = 0;
    int summedRows = 0;
    std::shared_ptr<PublishRuleCell> rule;
    // Cells are built through the result table's data source for every row of section 0. The last
    // PublishRuleCell seen is kept, and only time cells with visible dividers are summed, using
    // their third column.
    for (int row = 0; row < table.numberOfRows(0); ++row) {
        auto cell = calculation->resultTable()->cellForRow(table, {0, row});
        if (auto ruleCell = std::dynamic_pointer_cast<PublishRuleCell>(cell)) rule = ruleCell;
        auto timeCell = std::dynamic_pointer_cast<PublishLuckyCell>(cell);
        if (timeCell && !timeCell->dividersHidden()) {
            sum += kit::longValue(std::string_view(timeCell->columns()[2]->text()));
            ++summedRows;
        }
    }
    ASSERT_TRUE(rule);
    EXPECT_GT(summedRows, 0);
    // At most 50 rows are summed; more would point to rows being counted that should not be.
    EXPECT_LE(summedRows, 50);
    const long long shares = kit::longValue(std::string_view(kit::textOf(period["num"])));
    ASSERT_GT(shares, 0);
    // For example, a sum of 1234567 over 100 shares gives a remainder of 67, so the lucky number
    // is 10000068.
    const std::string expectedLucky = std::to_string(sum % shares + 10000001);
    EXPECT_EQ(expectedLucky, lucky);
    EXPECT_EQ(rule->lines()[1]->text(), "1、求和：" + std::to_string(sum));
    EXPECT_EQ(rule->lines()[5]->text(),
              "3、计算结果：" + std::to_string(sum % shares) + "(余数)+10000001=" + expectedLucky);
}

}  // namespace
