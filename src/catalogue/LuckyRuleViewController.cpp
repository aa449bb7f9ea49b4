#include "catalogue/LuckyRuleViewController.h"

#include "catalogue/LastTimeCell.h"
#include "catalogue/PublishLuckyCell.h"
#include "catalogue/PublishRuleCell.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "ui/CommodityRecord.h"
#include "ui/CustomDialogView.h"
#include "ui/LoadingView.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"

namespace {

const kit::Color kRed = Palette::headerRed();
const kit::Color kSummedBackground = kit::Color::rgb(255, 233, 198);
constexpr double kListTop = 114;

std::shared_ptr<kit::View> line(kit::Rect frame, double alpha) {
    auto view = kit::View::create(frame);
    view->setBackgroundColor(kit::Color::black(alpha));
    return view;
}

// A list of the answer, or an empty one when the key is missing or holds no list.
kit::Json listOf(const kit::Json& answer, const char* key) {
    auto found = answer.find(key);
    return found != answer.end() && found->is_array() ? *found : kit::Json::array();
}

}  // namespace

std::shared_ptr<LuckyRuleViewController> LuckyRuleViewController::create() {
    return std::make_shared<LuckyRuleViewController>();
}

void LuckyRuleViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::screenBackground());
    initNav();
    initUI();
    initRuleView();
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
    // The first request starts from the list's header refresh, so the indicator exists by then.
    myTableView_->refreshHeader()->beginRefreshing();
}

void LuckyRuleViewController::initNav() {
    const double w = kit::Screen::main().width();
    auto header = ScreenHeader::create("计算结果");
    header->backButton()->onTap =
        kit::weakAction(weakAs<LuckyRuleViewController>(), &LuckyRuleViewController::leftItemClick);
    auto formula = kit::Button::create({w - 80, 30, 70, 25}, "计算公式");
    formula->setBackgroundColor(kit::Color::white());
    formula->setCornerRadius(5);
    formula->setTitleColor(kRed);
    formula->setTitleFont(kit::Font::bold(13));
    formula->onTap = kit::weakAction(weakAs<LuckyRuleViewController>(), &LuckyRuleViewController::calculateButtonClick);
    header->addSubview(formula);
    view()->addSubview(header);
}

void LuckyRuleViewController::initUI() {
    const kit::Rect screen = kit::Screen::main().bounds();
    auto columns = kit::View::create({0, 64, screen.width, 50});
    columns->setBackgroundColor(kit::Color::white());
    const char* titles[] = {"日期", "时间", "依据", "用户"};
    for (int k = 0; k < 4; ++k) {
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
    myTableView_->setHidden(true);
    myTableView_->setDataSource(weakAs<LuckyRuleViewController>());
    myTableView_->setDelegate(weakAs<LuckyRuleViewController>());
    myTableView_->setRefreshHeader(kit::RefreshHeader::create(
        kit::weakAction(weakAs<LuckyRuleViewController>(), &LuckyRuleViewController::headerRereshing)));
    view()->addSubview(myTableView_);
}

void LuckyRuleViewController::initRuleView() {
    const kit::Rect screen = kit::Screen::main().bounds();
    blackbgView_ = kit::View::create(screen);
    blackbgView_->setBackgroundColor(kit::Color::black(0.3));
    blackbgView_->setHidden(true);
    view()->addSubview(blackbgView_);

    rulebgView_ = kit::View::create({(screen.width - 280) / 2, (screen.height - 400) / 2, 280, 400});
    rulebgView_->setBackgroundColor(kit::Color::white());
    rulebgView_->setCornerRadius(5);
    rulebgView_->setHidden(true);
    auto title = kit::Label::create({90, 10, 100, 20}, "计算公式");
    title->setFont(kit::Font::bold(15));
    title->setTextAlignment(kit::TextAlignment::Center);
    rulebgView_->addSubview(title);
    rulebgView_->addSubview(line({0, 40, 280, 0.5}, 0.5));

    // Read once, when the page is built; an empty configured text falls back to the built-in one.
    ruleTextLabel_ = kit::Label::create({20, 60, 240, 50}, AppConfig::rulesTextOrBuiltIn());
    ruleTextLabel_->setFont(kit::Font::system(14));
    ruleTextLabel_->setNumberOfLines(0);
    ruleTextLabel_->setLineBreakMode(kit::LineBreakMode::WordWrap);
    ruleTextLabel_->setFrame({20, 60, 240, ruleTextLabel_->sizeThatFits({240, 0}).height});
    rulebgView_->addSubview(ruleTextLabel_);
    rulebgView_->addSubview(line({0, 350, 280, 0.5}, 0.5));

    auto close = kit::Button::create({0, 360, 280, 30}, "确定");
    close->setBackgroundColor(kit::Color::white());
    close->setCornerRadius(5);
    close->setTitleColor(kRed);
    close->setTitleFont(kit::Font::bold(15));
    close->onTap = kit::weakAction(weakAs<LuckyRuleViewController>(), &LuckyRuleViewController::closeButtonClick);
    rulebgView_->addSubview(close);
    view()->addSubview(rulebgView_);
}

void LuckyRuleViewController::leftItemClick() {
    if (auto stack = navigationController()) stack->popViewController(true);
}

void LuckyRuleViewController::headerRereshing() { requestLuckyResult(); }

void LuckyRuleViewController::calculateButtonClick() {
    blackbgView_->setHidden(false);
    rulebgView_->setHidden(false);
    rulebgView_->animateKeyframeScale(0.4, {0.01, 1.1, 0.9, 1.0});
}

void LuckyRuleViewController::closeButtonClick() {
    blackbgView_->setHidden(true);
    rulebgView_->setHidden(true);
}

void LuckyRuleViewController::requestLuckyResult() {
    if (!isShowIndicator_) myIndicatorView_->startAnimating();
    SignedRequest::send(endpoints::PRODUCT_RESULT, {.values = {{"pn_id", publishPnid_}}},
                        kit::weakAction(weakAs<LuckyRuleViewController>(), &LuckyRuleViewController::handleAnswer));
}

void LuckyRuleViewController::firstAnswerArrived() {
    if (isShowIndicator_) return;
    myIndicatorView_->stopAnimating();
    myTableView_->setHidden(false);
    isShowIndicator_ = true;
}

void LuckyRuleViewController::handleAnswer(const Answer& reply) {
    firstAnswerArrived();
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
    if (kit::textOf(answer, "succeed") == "0") {
        myTableView_->refreshHeader()->endRefreshing();
        CustomDialogView::create("温馨提示", kit::displayText(answer, "msg"), {"知道了"})->showWithCompletion([](int) {
        });
        return;
    }
    beforeBuyArr_ = listOf(answer, "top");
    middleBuyArr_ = listOf(answer, "jackpot");
    lastBuyArr_ = listOf(answer, "footer");
    // The texts are the server's, shown exactly (sums of 50 times do not fit in 32 bits).
    publishTime_ = CommodityRecord::announcedText(answer, "announce_time");
    totalNum_ = CommodityRecord::announcedText(answer, "num");
    sumStr_ = CommodityRecord::announcedText(answer, "announce_sum");
    yushuStr_ = CommodityRecord::announcedText(answer, "yu");
    luckyNumStr_ = CommodityRecord::announcedText(answer, "announce_num");
    myTableView_->setSeparatorStyle(rows().rowCount() == 0 ? kit::TableView::SeparatorStyle::None
                                                           : kit::TableView::SeparatorStyle::SingleLine);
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

LuckyRuleRows LuckyRuleViewController::rows() const {
    return LuckyRuleRows(beforeBuyArr_.size(), middleBuyArr_.size(), lastBuyArr_.size());
}

int LuckyRuleViewController::numberOfRows(kit::TableView&, int) { return static_cast<int>(rows().rowCount()); }

double LuckyRuleViewController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    return rows().rowAt(static_cast<size_t>(indexPath.row)).height;
}

std::shared_ptr<kit::TableViewCell> LuckyRuleViewController::cellForRow(kit::TableView& table,
                                                                        kit::IndexPath indexPath) {
    using Kind = LuckyRuleRows::Kind;
    const LuckyRuleRows::Row row = rows().rowAt(static_cast<size_t>(indexPath.row));
    if (row.kind == Kind::rule) {
        auto cell = table.dequeueReusableCell<PublishRuleCell>(PublishRuleCell::identifier);
        if (!cell) cell = PublishRuleCell::create();
        cell->setPublishRuleCellData(totalNum_, sumStr_, yushuStr_, luckyNumStr_);
        return cell;
    }
    if (row.kind == Kind::closingTime) {
        auto cell = table.dequeueReusableCell<LastTimeCell>(LastTimeCell::identifier);
        if (!cell) cell = LastTimeCell::create();
        cell->setLastTimeCellData(publishTime_);
        return cell;
    }
    const kit::Json& list = row.kind == Kind::beforeRecord   ? beforeBuyArr_
                            : row.kind == Kind::summedRecord ? middleBuyArr_
                                                             : lastBuyArr_;
    auto cell = table.dequeueReusableCell<PublishLuckyCell>(PublishLuckyCell::identifier);
    if (!cell) cell = PublishLuckyCell::create();
    cell->setPublishLuckyCellData(list.at(row.recordIndex), row.hidesDividers);
    cell->contentView()->setBackgroundColor(row.kind == Kind::summedRecord ? kSummedBackground : kit::Color::white());
    return cell;
}
