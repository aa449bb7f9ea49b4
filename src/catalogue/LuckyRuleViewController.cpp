/*
 * Runs the calculation page. buildContent builds the formula button in the header, the four-column
 * title row, the table wired to a LuckyRuleTable and the popup card with the rules text. The table
 * stays hidden until the first answer. buildContent then starts the table's header refresh, which
 * sends the request. handleAnswer ends the header refresh for every outcome. A missing or
 * non-dictionary answer shows a dialog after which the page leaves. A refusal shows the server's
 * message and keeps the page. A good answer fills the table and reloads it.
 */
#include "catalogue/LuckyRuleViewController.h"

#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "ui/CommodityRecord.h"
#include "ui/CustomDialogView.h"
#include "ui/PopupCard.h"
#include "ui/Style.h"
#include "ui/WhiteButton.h"

namespace {

const kit::Color kRed = Palette::headerRed();
// The column row starts at y 64 and is 50 high, so the list starts right under it, at 114.
constexpr double kListTop = 114;

std::shared_ptr<kit::View> line(kit::Rect frame, double alpha) {
    auto view = kit::View::create(frame);
    view->setBackgroundColor(kit::Color::black(alpha));
    return view;
}

}  // namespace

LuckyRuleViewController::LuckyRuleViewController()
    : HeaderedViewController({.title = "计算结果", .background = Palette::screenBackground()}) {}

std::shared_ptr<LuckyRuleViewController> LuckyRuleViewController::create() {
    return std::make_shared<LuckyRuleViewController>();
}

void LuckyRuleViewController::buildContent() {
    initFormulaButton();
    // initUI must come before the refresh below, since it creates the table and its refresh
    // header.
    initUI();
    initRuleView();
    loading_.addTo(*view());
    // The first request starts from the list's header refresh, so the indicator exists by then.
    myTableView_->refreshHeader()->beginRefreshing();
}

void LuckyRuleViewController::initFormulaButton() {
    const double w = kit::Screen::main().width();
    auto formula = makeWhiteButton({w - 80, 30, 70, 25}, "计算公式", kRed, 13);
    formula->onTap = kit::weakAction(weakAs<LuckyRuleViewController>(), &LuckyRuleViewController::calculateButtonClick);
    header()->addSubview(formula);
}

void LuckyRuleViewController::initUI() {
    const kit::Rect screen = kit::Screen::main().bounds();
    auto columns = kit::View::create({0, 64, screen.width, 50});
    columns->setBackgroundColor(kit::Color::white());
    const char* titles[] = {"日期", "时间", "依据", "用户"};
    for (int k = 0; k < 4; ++k) {
        // Four equal columns: at width 375 they start at 0, 93.75, 187.5 and 281.25.
        auto label = kit::Label::create({k * screen.width / 4, 10, screen.width / 4, 30}, titles[k]);
        label->setFont(kit::Font::system(15));
        label->setTextAlignment(kit::TextAlignment::Center);
        label->setTextColor(kRed);
        columns->addSubview(label);
    }
    columns->addSubview(line({0, 49.5, screen.width, 0.5}, 0.2));
    view()->addSubview(columns);

    myTableView_ = kit::TableView::create({0, kListTop, screen.width, screen.height - kListTop});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    // Stays hidden until handleAnswer sees the indicator's first answer.
    myTableView_->setHidden(true);
    // One object serves as both data source and delegate, so the row count, heights and cells all
    // come from the same lists.
    resultTable_ = std::make_shared<LuckyRuleTable>();
    myTableView_->setDataSource(resultTable_);
    myTableView_->setDelegate(resultTable_);
    myTableView_->setRefreshHeader(kit::RefreshHeader::create(
        kit::weakAction(weakAs<LuckyRuleViewController>(), &LuckyRuleViewController::headerRereshing)));
    view()->addSubview(myTableView_);
}

void LuckyRuleViewController::initRuleView() {
    formulaCard_ = PopupCard::create(view(), {280, 400});
    auto title = kit::Label::create({90, 10, 100, 20}, "计算公式");
    title->setFont(kit::Font::bold(15));
    title->setTextAlignment(kit::TextAlignment::Center);
    formulaCard_->card()->addSubview(title);

    // Read once, when the page is built; an empty configured text falls back to the built-in one.
    ruleTextLabel_ = kit::Label::create({20, 60, 240, 50}, AppConfig::rulesTextOrBuiltIn());
    ruleTextLabel_->setFont(kit::Font::system(14));
    ruleTextLabel_->setNumberOfLines(0);
    ruleTextLabel_->setLineBreakMode(kit::LineBreakMode::WordWrap);
    // Zero height with unlimited lines asks for the height the whole text needs at width 240.
    ruleTextLabel_->setFrame({20, 60, 240, ruleTextLabel_->sizeThatFits({240, 0}).height});
    formulaCard_->card()->addSubview(ruleTextLabel_);
}

const std::shared_ptr<kit::View>& LuckyRuleViewController::blackbgView() const { return formulaCard_->backdrop(); }

const std::shared_ptr<kit::View>& LuckyRuleViewController::rulebgView() const { return formulaCard_->card(); }

// Both the first load and every pull-down refresh send the request from here.
void LuckyRuleViewController::headerRereshing() { requestLuckyResult(); }

void LuckyRuleViewController::calculateButtonClick() { formulaCard_->open(); }

void LuckyRuleViewController::closeButtonClick() { formulaCard_->close(); }

void LuckyRuleViewController::requestLuckyResult() {
    // Paired with answerArrived in handleAnswer.
    loading_.requestSent();
    SignedRequest::send(endpoints::PRODUCT_RESULT, {.values = {{"pn_id", publishPnid_}}},
                        kit::weakAction(weakAs<LuckyRuleViewController>(), &LuckyRuleViewController::handleAnswer));
}

void LuckyRuleViewController::handleAnswer(const Answer& reply) {
    if (loading_.answerArrived()) myTableView_->setHidden(false);
    // Each early return ends the refresh itself, so the header never stays spinning after a
    // failure.
    if (!reply.json()) {
        myTableView_->refreshHeader()->endRefreshing();
        showLeavingDialog("获取计算详情失败，请稍后重试");
        return;
    }
    const kit::Json& answer = *reply.json();
    if (!answer.is_object()) {
        myTableView_->refreshHeader()->endRefreshing();
        showLeavingDialog("获取计算详情失败，请稍后重试！");
        return;
    }
    // A refusal keeps the page and its previous rows; only the server's message is shown.
    if (kit::textOf(answer, "succeed") == "0") {
        myTableView_->refreshHeader()->endRefreshing();
        CustomDialogView::create("温馨提示", kit::displayText(answer, "msg"), {"知道了"})->showWithCompletion([](int) {
        });
        return;
    }
    resultTable_->show(answer);
    // Separators appear only when there are rows, so an empty list shows no lines.
    myTableView_->setSeparatorStyle(resultTable_->rows().rowCount() == 0 ? kit::TableView::SeparatorStyle::None
                                                                         : kit::TableView::SeparatorStyle::SingleLine);
    // Reload after show, since every row callback reads the lists that show just stored.
    myTableView_->reloadData();
    myTableView_->refreshHeader()->endRefreshing();
}

void LuckyRuleViewController::showLeavingDialog(const std::string& message) {
    CustomDialogView::create("温馨提示", message, {"确定"})
        ->showWithCompletion(kit::weakAction(weakAs<LuckyRuleViewController>(), [](LuckyRuleViewController& page) {
            // Only this page leaves, and only while it is the one shown: never pop another screen.
            auto stack = page.navigationController();
            if (stack && stack->topViewController().get() == &page) stack->popViewController(true);
        }));
}
