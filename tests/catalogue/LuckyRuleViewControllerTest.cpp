/*
 * Runs LuckyRuleViewController against a routed PRODUCT_RESULT.php. It checks the signed request,
 * the rows built from the answer, how server texts land in the rule cell, and what the failure
 * dialogs do to the navigation stack. The fixture stores a cipher before each test so the request
 * can be signed. open sets the period id before pushing the page, and pushing sends the request.
 * The tests show jackpot records between the rule and time rows and footer records after them.
 */
#include "support/ScreenTestFixture.h"

#include "catalogue/LastTimeCell.h"
#include "catalogue/LuckyRuleViewController.h"
#include "catalogue/PublishLuckyCell.h"
#include "catalogue/PublishRuleCell.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/UserDefaults.h"
#include "ui/CustomDialogView.h"

#include <gtest/gtest.h>

namespace {

const char* const kResultPath = "PRODUCT_RESULT.php";

// yiju grows by one per record from 100000123, so record 0 shows 100000123 in its third column.
kit::Json timeRecord(int i) {
    return {{"date", "2026-12-12"},
            {"time", "10:00:00.123"},
            {"yiju", std::to_string(100000123 + i)},
            {"user", "u" + std::to_string(i)}};
}

kit::Json records(int count) {
    kit::Json list = kit::Json::array();
    for (int i = 0; i < count; ++i) list.push_back(timeRecord(i));
    return list;
}

class LuckyRuleViewControllerTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        storeCipher();
    }
    std::shared_ptr<LuckyRuleViewController> open(const char* pnId = "10") {
        auto page = LuckyRuleViewController::create();
        page->setPublishPnid(pnId);
        push(page);
        return page;
    }
    // Every row's cell, built the way the list builds it.
    std::vector<std::shared_ptr<kit::TableViewCell>> cells(const std::shared_ptr<LuckyRuleViewController>& page) {
        std::vector<std::shared_ptr<kit::TableViewCell>> all;
        auto& table = *page->myTableView();
        for (int row = 0; row < table.numberOfRows(0); ++row)
            all.push_back(page->resultTable()->cellForRow(table, {0, row}));
        return all;
    }
};

// The query carries only pn_id, and the sign is computed over the id alone. With empty lists the
// table stays visible with no rows and no separators.
TEST_F(LuckyRuleViewControllerTest, signsThePeriodAndShowsNoRowsForAnEmptyAnswer) {
    transport->routeJson(kResultPath, {{"succeed", "1"}, {"top", kit::Json::array()}, {"jackpot", kit::Json::array()}});
    auto page = open("10");
    const auto request = transport->requestsTo(kResultPath).at(0);
    EXPECT_EQ(request.query(), "pn_id=10");
    EXPECT_EQ(request.header("sign"), signOf("10"));
    EXPECT_FALSE(page->myTableView()->isHidden());
    EXPECT_EQ(page->myTableView()->numberOfRows(0), 0);
    EXPECT_EQ(page->myTableView()->separatorStyle(), kit::TableView::SeparatorStyle::None);
}

// A single footer record lands after the rule and time rows, and its row hides its dividers. The
// time cell puts fixed text before announce_time.
TEST_F(LuckyRuleViewControllerTest, oneRecordComesWithTheRuleAndTimeRows) {
    transport->routeJson(kResultPath, {{"succeed", "1"},
                                       {"footer", records(1)},
                                       {"num", "7"},
                                       {"announce_sum", "100000123"},
                                       {"yu", "2"},
                                       {"announce_num", "10000003"},
                                       {"announce_time", "2026-12-12 10:05:00"}});
    auto page = open();
    auto all = cells(page);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<PublishRuleCell>(all[0]));
    auto time = std::dynamic_pointer_cast<LastTimeCell>(all[1]);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->timeLabel()->text(), "截止揭晓时间 2026-12-12 10:05:00");
    auto record = std::dynamic_pointer_cast<PublishLuckyCell>(all[2]);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->columns()[2]->text(), "100000123");
    EXPECT_TRUE(record->dividersHidden());
}

TEST_F(LuckyRuleViewControllerTest, fiftySummedRecordsPrintTheirSumExactly) {
    // 50 times of about 2.4e8 sum past 32 bits; as a JSON number the sum must print digit for digit.
    const long long sum = 11'799'999'950LL;
    transport->routeJson(kResultPath, {{"succeed", 1},
                                       {"jackpot", records(50)},
                                       {"num", 399},
                                       {"announce_sum", sum},
                                       {"yu", sum % 399},
                                       {"announce_num", sum % 399 + 10000001},
                                       {"announce_time", "t"}});
    auto page = open();
    auto all = cells(page);
    ASSERT_EQ(all.size(), 52u);
    auto rule = std::dynamic_pointer_cast<PublishRuleCell>(all[0]);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->lines()[1]->text(), "1、求和：11799999950");
    EXPECT_EQ(rule->lines()[3]->text(), "2、取余：11799999950（50条时间记录之和）");
    EXPECT_EQ(rule->lines()[4]->text(), "%399（本商品总需参与人次）= " + std::to_string(sum % 399) + "(余数)");
    EXPECT_EQ(rule->lines()[5]->text(),
              "3、计算结果：" + std::to_string(sum % 399) + "(余数)+10000001=" + std::to_string(sum % 399 + 10000001));
    for (size_t row = 1; row <= 50; ++row) {
        auto record = std::dynamic_pointer_cast<PublishLuckyCell>(all[row]);
        ASSERT_TRUE(record) << row;
        EXPECT_FALSE(record->dividersHidden());
        EXPECT_EQ(record->contentView()->backgroundColor(), kit::Color::rgb(255, 233, 198));
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<LastTimeCell>(all[51]));
}

TEST_F(LuckyRuleViewControllerTest, serverTextsArePrintedAsTheyAreNeverAsFormats) {
    transport->routeJson(kResultPath, {{"succeed", "1"},
                                       {"jackpot", records(1)},
                                       {"num", "%d"},
                                       {"announce_sum", "%@%s"},
                                       {"yu", "%%"},
                                       {"announce_num", "%n"}});
    auto page = open();
    auto rule = std::dynamic_pointer_cast<PublishRuleCell>(cells(page).at(0));
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->lines()[1]->text(), "1、求和：%@%s");
    EXPECT_EQ(rule->lines()[4]->text(), "%%d（本商品总需参与人次）= %%(余数)");
    EXPECT_EQ(rule->lines()[5]->text(), "3、计算结果：%%(余数)+10000001=%n");
}

// A refusal shows msg in a dialog, and answering the dialog leaves the page on top.
TEST_F(LuckyRuleViewControllerTest, refusalShowsTheServersMessageAndStays) {
    transport->routeJson(kResultPath, {{"succeed", "0"}, {"msg", "尚未揭晓"}});
    auto page = open();
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(dialogMessage(), "尚未揭晓");
    answerDialog("知道了");
    EXPECT_EQ(stack()->topViewController(), page);
}

// Both failures show the same text except for the trailing mark. transportFails chooses between a
// routed failure and a body that parses to a string.
struct LeavingCase {
    const char* name;
    bool transportFails;
    const char* message;
};

class LuckyRuleLeavingTest : public LuckyRuleViewControllerTest, public testing::WithParamInterface<LeavingCase> {};

// Answering the dialog pops the page when it is on top, leaving only the root on the stack.
TEST_P(LuckyRuleLeavingTest, failureDialogLeavesThePageWhileItIsOnTop) {
    if (GetParam().transportFails)
        transport->routeFailure(kResultPath, "down");
    else
        transport->routeJson(kResultPath, "not a dictionary");
    auto page = open();
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(dialogMessage(), GetParam().message);
    answerDialog("确定");
    EXPECT_NE(stack()->topViewController(), page);
    EXPECT_EQ(stack()->viewControllers().size(), 1u);
}

// With another screen pushed over the page, answering the dialog leaves that screen on top and the
// stack at three, so the page pops only itself.
TEST_P(LuckyRuleLeavingTest, failureDialogNeverPopsAnotherScreen) {
    if (GetParam().transportFails)
        transport->routeFailure(kResultPath, "down");
    else
        transport->routeJson(kResultPath, "not a dictionary");
    auto page = open();
    auto other = std::make_shared<kit::ViewController>();
    stack()->pushViewController(other, false);
    answerDialog("确定");
    EXPECT_EQ(stack()->topViewController(), other);
    EXPECT_EQ(stack()->viewControllers().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Failures, LuckyRuleLeavingTest,
                         testing::Values(LeavingCase{"transport", true, "获取计算详情失败，请稍后重试"},
                                         LeavingCase{"notADictionary", false, "获取计算详情失败，请稍后重试！"}),
                         [](const testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

// An empty rulesText falls back to the built-in rule, which starts with the checked prefix. The
// popup stays hidden until the formula text is tapped. Confirming hides both the popup and its
// dark background. A page opened after rulesText is set shows the stored text as is.
TEST_F(LuckyRuleViewControllerTest, formulaPopupShowsTheConfiguredOrBuiltInRule) {
    transport->routeJson(kResultPath, {{"succeed", "1"}});
    kit::UserDefaults::standard().set("rulesText", "");
    auto builtIn = open();
    EXPECT_TRUE(builtIn->rulebgView()->isHidden());
    ASSERT_TRUE(kit::test::tapText(builtIn->view(), "计算公式"));
    EXPECT_FALSE(builtIn->rulebgView()->isHidden());
    EXPECT_EQ(builtIn->ruleTextLabel()->text().rfind("1、取该商品最后购买时间前", 0), 0u);
    advance(1);
    ASSERT_TRUE(kit::test::tapText(builtIn->rulebgView(), "确定"));
    EXPECT_TRUE(builtIn->rulebgView()->isHidden());
    EXPECT_TRUE(builtIn->blackbgView()->isHidden());

    kit::UserDefaults::standard().set("rulesText", "配置的规则");
    EXPECT_EQ(open()->ruleTextLabel()->text(), "配置的规则");
}

}  // namespace
