/*
 * Runs the draw page. buildContent builds the header stack (head block, result block, item rows),
 * the participant table and two bottom bars, then starts the list's header refresh. Each refresh
 * sends a paged participants request and a details request. detailsArrived keeps the answer in
 * commodityDetailsDict_, lets DetailsLayout place the blocks and bars, and then fills either the
 * sale numbers or the next-period bar. commodityDict_ holds the ids each request sends, and
 * showSale refreshes it for the cart. hasLeft_, set once the page leaves its navigation stack,
 * stops every late answer and the countdown callback.
 */
#include "catalogue/DetailsViewController.h"

#include "catalogue/BuyRecordCell.h"
#include "catalogue/DrawResultView.h"
#include "catalogue/LuckyRuleViewController.h"
#include "catalogue/PastPublishViewController.h"
#include "catalogue/WinnerPage.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/Cart.h"
#include "ui/CommodityRecord.h"
#include "ui/CustomDialogView.h"
#include "ui/FirstLoadIndicator.h"
#include "ui/ListRefresh.h"
#include "ui/LuckyNumberPopup.h"
#include "ui/ShopTab.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "ui/TextMarker.h"
#include "ui/WhiteButton.h"
#include "ui/YJAlertView.h"
#include "usercenter/BaskViewController.h"
#include "usercenter/UserDetailsViewController.h"

#include <algorithm>
#include <numbers>

namespace {

const kit::Color kBarGrey = kit::Color::rgb(46, 46, 46);
// The table loses this height and the top 64 points; on a 667-point screen it is 553 points tall.
constexpr double kBottomBarHeight = 50;
constexpr double kRowHeight = 60;
constexpr double kSectionHeaderHeight = 45;

double screenWidth() { return kit::Screen::main().width(); }

// A half-point line in 20% black, used as a row's bottom border.
std::shared_ptr<kit::View> rule(kit::Rect frame) {
    auto view = kit::View::create(frame);
    view->setBackgroundColor(kit::Color::black(0.2));
    return view;
}

// The button shows one image normally and the other while highlighted.
std::shared_ptr<kit::Button> barButton(kit::Rect frame, std::string title, const char* image, const char* pressed) {
    auto button = kit::Button::create(frame, std::move(title));
    button->setBackgroundImage(image);
    button->setBackgroundImage(pressed, kit::Button::State::Highlighted);
    button->setTitleFont(kit::Font::bold(15));
    return button;
}

// A row to another screen: icon, name, arrow and a bottom rule.
std::shared_ptr<kit::View> itemRow(double y, const char* icon, const char* title) {
    // Each row is 45 points tall, so two rows fill the 90-point itemView_.
    const double w = screenWidth();
    auto row = kit::View::create({0, y, w, 45});
    row->setBackgroundColor(kit::Color::white());
    row->addSubview(kit::ImageView::create({15, 15, 15, 15}, icon));
    row->addSubview(styledLabel({35, 15, 100, 15}, kit::Font::system(15), kit::Color::black(), title));
    row->addSubview(kit::ImageView::create({w - 25, 13, 12, 19}, "qianjin"));
    row->addSubview(rule({0, 44.5, w, 0.5}));
    return row;
}

// A copy of a value of the answer, or nothing when the answer lacks it.
void copyKey(kit::Json& to, const char* toKey, const kit::Json& from, const char* fromKey) {
    // Erasing matters because `to` may already hold the opener's value, which would otherwise
    // outlive an answer that dropped the key.
    auto found = from.find(fromKey);
    if (found != from.end())
        to[toKey] = *found;
    else
        to.erase(toKey);
}

}  // namespace

DetailsViewController::DetailsViewController()
    : HeaderedViewController({.title = "商品详情", .background = Palette::periodBackground()}) {
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<DetailsViewController> DetailsViewController::create() {
    return std::make_shared<DetailsViewController>();
}

std::shared_ptr<DetailsViewController> DetailsViewController::create(kit::Json commodityDict) {
    auto page = create();
    page->setCommodityDict(std::move(commodityDict));
    return page;
}

void DetailsViewController::open(kit::ViewController& opener, kit::Json commodityDict) {
    // An opener outside any navigation stack opens nothing.
    if (auto stack = opener.navigationController()) stack->pushViewController(create(std::move(commodityDict)), true);
}

// initUI must come first: it creates the table and attaches the refresh controls that
// beginRefreshing relies on. The bars are added after the table, so they sit above it, and the
// loading view is added last, above everything.
void DetailsViewController::buildContent() {
    initCartButton();
    initUI();
    initAddBuyView();
    initRuleView();
    loading_.addTo(*view());
    // The first requests go out at once, from the list's header refresh.
    myTableView_->refreshHeader()->beginRefreshing();
}

void DetailsViewController::viewDidDisappear(bool) {
    // Popped (by the back button, the cart buttons or anything else): the countdown and every
    // late answer stop here, so nothing fires over another screen.
    auto stack = navigationController();
    // A page that merely has another page pushed on top is still in the stack and keeps running;
    // only removal counts as leaving.
    const bool stillStacked = stack && std::find(stack->viewControllers().begin(), stack->viewControllers().end(),
                                                 shared_from_this()) != stack->viewControllers().end();
    if (stillStacked) return;
    hasLeft_ = true;
    // Stopping the countdown keeps countdownEnded from firing, and countdownEnded also checks
    // hasLeft_.
    result_->stopCountdown();
}

void DetailsViewController::initCartButton() {
    header()->addCartButton(weakAs<DetailsViewController>());
    header()->cartButton()->onTap =
        kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::shopCartButtonClick);
}

void DetailsViewController::initUI() {
    const kit::Rect screen = kit::Screen::main().bounds();
    // The table starts 64 points down and stays hidden until the first details answer arrives,
    // whether good or failed.
    myTableView_ = kit::TableView::create({0, 64, screen.width, screen.height - 64 - kBottomBarHeight});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setHidden(true);
    // initParticipants configures myTableView_, so the table must exist first.
    initParticipants();

    headTableView_ = kit::View::create({0, 0, screen.width, 0});
    initHeadView();
    initResultBlock();
    initItemView();
    // Until the first answer: the title block and the rows, nothing between them.
    headTableView_->setFrame({0, 0, screen.width, itemView_->frame().maxY()});
    myTableView_->setTableHeaderView(headTableView_);

    // Pulling down runs headerRereshing and pulling up runs footerRereshing.
    paged_.attachRefreshControls(
        myTableView_, kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::headerRereshing),
        kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::footerRereshing));
    view()->addSubview(myTableView_);
}

void DetailsViewController::initHeadView() {
    const double w = screenWidth();
    // 245 points leaves joinProView_, placed at 245, outside the head block until applyLayout
    // grows it to 290 for a selling period.
    headView_ = kit::View::create({0, 0, w, 245});
    headView_->setBackgroundColor(kit::Color::white());
    myImagePlayerView_ = kit::Carousel::create({0, 0, w, 200});
    myImagePlayerView_->setBackgroundColor(Palette::periodBackground());
    myImagePlayerView_->onSelect = [](int) {};  // a picture leads nowhere
    headView_->addSubview(myImagePlayerView_);
    headTitleLabel_ = styledLabel({10, 202, w - 20, 43}, kit::Font::system(15), kit::Color::black());
    headTitleLabel_->setNumberOfLines(2);
    headView_->addSubview(headTitleLabel_);

    joinProView_ = kit::View::create({0, 245, w, 45});
    joinProView_->setHidden(true);
    // The placeholder stays until showSale writes the real total.
    totalLabel_ = styledLabel({15, 0, w - 50, 15}, kit::Font::system(13), Palette::quietGrey(), "总需：???");
    joinProView_->addSubview(totalLabel_);
    sales_.addTo(*joinProView_, {.bar = {15, 17.5, w - 30, 5},
                                 .counts = {15, 25, w - 30, 15},
                                 .countColor = Palette::nameBlue(),
                                 .marksUnknown = true});
    // An empty object carries no counts, so the bar shows its unknown marks.
    sales_.show(kit::Json::object());  // unknown until the details come
    headView_->addSubview(joinProView_);
    headTableView_->addSubview(headView_);
}

void DetailsViewController::initResultBlock() {
    const auto page = weakAs<DetailsViewController>();
    result_ = DrawResultView::create(screenWidth());
    result_->accountLabel()->addTapRecognizer(kit::weakAction(page, &DetailsViewController::winnerHeadTap));
    result_->luckyNumButton()->onTap = kit::weakAction(page, &DetailsViewController::luckyNumButtonClick);
    result_->calculateButton()->onTap = kit::weakAction(page, &DetailsViewController::calculateButtonClick);
    headTableView_->addSubview(result_);
}

void DetailsViewController::initItemView() {
    const double w = screenWidth();
    // Placed at 250 (245 plus the 5-point gap) until applyLayout moves it.
    itemView_ = kit::View::create({0, 250, w, 90});
    itemView_->setBackgroundColor(kit::Color::white());
    auto past = itemRow(0, "pastPublish", "往期揭晓");
    past->addTapRecognizer(kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::pastPublishTap));
    auto bask = itemRow(45, "baskCommodity", "商品晒单");
    bask->addTapRecognizer(kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::baskCommodityTap));
    itemView_->addSubview(past);
    itemView_->addSubview(bask);
    headTableView_->addSubview(itemView_);
}

void DetailsViewController::initAddBuyView() {
    const kit::Rect screen = kit::Screen::main().bounds();
    const kit::Rect barFrame{0, screen.height - kBottomBarHeight, screen.width, kBottomBarHeight};

    // Both bars share one frame and start without touch handling; applyLayout leaves exactly one
    // of them interactive.
    shopBarView_ = kit::View::create(barFrame);
    shopBarView_->setBackgroundColor(kBarGrey);
    shopBarView_->setHidden(true);
    shopBarView_->setUserInteractionEnabled(false);
    auto join =
        barButton({scaled(20), 7.5, screen.width / 2 - scaled(30), 35}, "加入购物车", "qujiesuan", "qujiesuan_s");
    join->onTap = kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::joinShopCartClick);
    auto buy = barButton({screen.width / 2 + scaled(10), 7.5, screen.width / 2 - scaled(30), 35}, "立即购买", "redBtn",
                         "redBtn_s");
    buy->onTap = kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::buyNowClick);
    shopBarView_->addSubview(join);
    shopBarView_->addSubview(buy);
    view()->addSubview(shopBarView_);

    nextBarView_ = kit::View::create(barFrame);
    nextBarView_->setBackgroundColor(kBarGrey);
    nextBarView_->setUserInteractionEnabled(false);
    nextTitleLabel_ = styledLabel({10, 15, 150, 20}, kit::Font::bold(14), kit::Color::white());
    nextBarView_->addSubview(nextTitleLabel_);
    auto go = barButton({screen.width - 150, 7.5, 130, 35}, "立即前往", "redBtn", "redBtn_s");
    go->onTap = kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::goNextPeriodClick);
    nextBarView_->addSubview(go);
    view()->addSubview(nextBarView_);
}

void DetailsViewController::initRuleView() {
    // The popup lives on this page's view, and its busy state drives the page's loading spinner.
    popup_ = LuckyNumberPopup::create(view());
    popup_->onBusyChanged =
        kit::weakAction(weakAs<DetailsViewController>(),
                        [](DetailsViewController& page, bool busy) { page.loading_.view()->setAnimating(busy); });
}

// Refreshing.

void DetailsViewController::headerRereshing() { startRefresh(PagedList::Source::Header); }

void DetailsViewController::startRefresh(PagedList::Source source) {
    // Every refresh restarts the participants from the ticket that paged_ issues and also
    // re-requests the details, so a pull reloads both.
    requestParticipants(paged_.refresh(source));
    requestCommodityDetails();
}

void DetailsViewController::footerRereshing() {
    // When paged_ gives no ticket, no request is sent.
    if (auto ticket = paged_.nextPage()) requestParticipants(*ticket);
}

void DetailsViewController::countdownEnded() {
    if (hasLeft_) return;
    // The pull in progress may predate the draw.
    refreshAfterChange(*myTableView_, kit::weakAction(weakAs<DetailsViewController>(),
                                                      &DetailsViewController::startRefresh, PagedList::Source::Silent));
}

void DetailsViewController::requestParticipants(const PagedList::Ticket& ticket) {
    // The ticket's page goes out as PIN, and the ticket rides along so that its answer can be
    // matched later.
    SignedRequest::send(
        endpoints::PRODUCT_PARTICIPANTS,
        {.values = {{"pn_id", kit::displayText(commodityDict_, "pn_id")}, {"PIN", std::to_string(ticket.page)}}},
        kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::participantsArrived, ticket));
}

void DetailsViewController::participantsArrived(const PagedList::Ticket& ticket, const Answer& reply) {
    const kit::Json* answer = reply.json();
    if (hasLeft_) return;
    // A missing or unreadable answer counts as a page with no records.
    const kit::Json records = answer ? CommodityRecord::recordsOf(*answer) : kit::Json::array();
    const auto outcome = paged_.finish(ticket, !records.empty());
    // An answer for a ticket that paged_ marks Outdated leaves the rows untouched.
    if (outcome == PagedList::Outcome::Outdated) return;
    // An empty first page leaves the rows of the previous refresh.
    if (outcome != PagedList::Outcome::EmptyFirstPage) PagedList::merge(outcome, participants_->records(), records);
    myTableView_->reloadData();
}

void DetailsViewController::requestCommodityDetails() {
    loading_.requestSent();
    // Touches stay off until the answer; detailsArrived turns them back on before any of its
    // failure checks.
    view()->setUserInteractionEnabled(false);
    SignedRequest::send(endpoints::PRODUCT_DETAIL,
                        {.values = {{"pn_id", kit::displayText(commodityDict_, "pn_id")},
                                    {"p_id", kit::displayText(commodityDict_, "p_id")},
                                    {"pro_no", kit::displayText(commodityDict_, "pro_no")}},
                         .address = kit::displayText(commodityDict_, "detail")},
                        kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::detailsArrived));
}

void DetailsViewController::detailsArrived(const Answer& reply) {
    if (hasLeft_) return;
    view()->setUserInteractionEnabled(true);
    myTableView_->setHidden(false);
    // Each of the three failures (no JSON, not an object, succeed "0") shows a dialog, ends the
    // loading state and leaves the previous layout in place.
    if (!reply.json()) {
        showFailure("商品详情获取失败，请稍后重试", "确定");
        loading_.answerArrived();
        return;
    }
    const kit::Json& answer = *reply.json();
    if (!answer.is_object()) {
        showFailure("商品详情获取失败，请稍后重试！", "确定");
        loading_.answerArrived();
        return;
    }
    if (kit::textOf(answer, "succeed") == "0") {
        const std::string msg = kit::displayText(answer, "msg");
        // The server's own message is shown when it is non-empty.
        showFailure(msg.empty() ? "商品详情获取失败，请稍后重试！！" : msg, "知道了");
        loading_.answerArrived();
        return;
    }
    // Only a good answer may bring back a calculation button that the last state hid.
    result_->calculateButton()->setHidden(false);
    // Stored before applyLayout so that every later tap reads this answer.
    commodityDetailsDict_ = answer;
    applyLayout(answer);
    if (layout_.selling)
        showSale(answer);
    else
        showNextPeriod(answer);

    std::vector<std::string> pictures;
    // A missing or non-array img_content clears the carousel, and entries that are not strings are
    // skipped.
    if (auto found = answer.find("img_content"); found != answer.end() && found->is_array())
        for (const auto& picture : *found)
            if (picture.is_string()) pictures.push_back(picture.get<std::string>());
    myImagePlayerView_->setImageURLs(pictures);

    const bool hasTitle = !kit::displayText(answer, "title").empty();
    headTitleLabel_->setText(hasTitle ? CommodityRecord::displayTitle(answer, AppConfig::isReducedMode()) : "");

    // Setting the header again makes the table take up the new header height that applyLayout set.
    myTableView_->setTableHeaderView(headTableView_);
    myTableView_->reloadData();
    loading_.answerArrived();
}

void DetailsViewController::showFailure(const std::string& message, const std::string& button) {
    // Never over another screen: a page that is not shown keeps its failure to itself.
    if (!isVisible()) return;
    CustomDialogView::create("温馨提示", message, {button})->showWithCompletion([](int) {});
}

// Layout states.

void DetailsViewController::applyLayout(const kit::Json& answer) {
    const std::string status = kit::textOf(answer, "announce_status");
    // The period number comes from the opener's record, not from the answer.
    layout_ = DetailsLayout::forAnswer(status, kit::textOf(commodityDict_, "pro_no"),
                                       CommodityRecord::isCountingDown(answer));
    const double w = screenWidth();

    // Exactly one bar is shown and touchable: the shop bar while selling, the next-period bar
    // otherwise.
    shopBarView_->setHidden(!layout_.selling);
    shopBarView_->setUserInteractionEnabled(layout_.selling);
    nextBarView_->setHidden(layout_.selling);
    nextBarView_->setUserInteractionEnabled(!layout_.selling);

    joinProView_->setHidden(!layout_.selling);
    // The head block is 290 while selling, which reveals joinProView_ at 245; otherwise it is 245.
    headView_->setFrame({0, 0, w, layout_.headViewHeight});
    result_->setHidden(!layout_.showsResult);
    if (layout_.showsResult) result_->setFrame({0, layout_.userViewY, w, layout_.userViewHeight});
    itemView_->setFrame({0, layout_.itemViewY, w, 90});
    headTableView_->setFrame({0, 0, w, layout_.headerHeight});

    // Without a result block, no state, countdown or winner is set.
    if (!layout_.showsResult) return;
    result_->showState(layout_.state);
    // A counting state counts down to the answer's announce time and then calls countdownEnded;
    // otherwise the winner is shown.
    if (layout_.counting)
        result_->showCounting(CommodityRecord::announceTime(answer),
                              kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::countdownEnded));
    else
        result_->showAnnounced(answer, layout_.selling);
}

void DetailsViewController::showSale(const kit::Json& answer) {
    // These keys go into commodityDict_ so the cart receives the latest counts and title.
    copyKey(commodityDict_, "num", answer, "num");
    copyKey(commodityDict_, "re_num", answer, "re_num");
    copyKey(commodityDict_, "title", answer, "title");
    totalLabel_->setText("总需：" + CommodityRecord::announcedText(answer, "num"));
    sales_.show(answer);
}

void DetailsViewController::showNextPeriod(const kit::Json& answer) {
    const kit::Rect screen = kit::Screen::main().bounds();
    // With no next period, the bar hides and the table takes the full height below the top 64
    // points, for example 603 instead of 553 on a 667-point screen.
    if (kit::displayText(answer, "new_pn_id").empty()) {
        nextBarView_->setHidden(true);
        myTableView_->setFrame({0, 64, screen.width, screen.height - 64});
    } else {
        nextTitleLabel_->setText(kit::displayText(answer, "new_title"));
        myTableView_->setFrame({0, 64, screen.width, screen.height - 64 - kBottomBarHeight});
    }
}

// Controls.

void DetailsViewController::shopCartButtonClick() {
    const auto keepAlive = weakAs<DetailsViewController>();
    auto tabs = tabBarController();
    auto stack = navigationController();
    // The cart tab is selected first, then the stack pops to its root, which removes this page and
    // so sets hasLeft_ in viewDidDisappear.
    if (tabs) selectTab(*tabs, ShopTab::cart);
    if (stack) stack->popToRootViewController(true);
}

void DetailsViewController::joinShopCartClick() {
    // The record added here includes the counts and title that showSale last copied in.
    Cart::shared().add(commodityDict_);
    view()->addSubview(YJAlertView::create());
}

void DetailsViewController::buyNowClick() {
    Cart::shared().add(commodityDict_);
    // Buying adds the item, then takes the same path as the cart button.
    shopCartButtonClick();
}

void DetailsViewController::goNextPeriodClick() {
    // Builds the next period's record from the answer's new_* keys plus the current picture,
    // leaving out any key the answer lacks.
    kit::Json record = kit::Json::object();
    copyKey(record, "pro_no", commodityDetailsDict_, "new_pro_no");
    copyKey(record, "pn_id", commodityDetailsDict_, "new_pn_id");
    copyKey(record, "p_id", commodityDetailsDict_, "new_p_id");
    copyKey(record, "detail", commodityDetailsDict_, "new_detail");
    copyKey(record, "img", commodityDict_, "img");
    push(create(std::move(record)));
}

void DetailsViewController::pastPublishTap() {
    auto past = PastPublishViewController::create(
        [](const kit::Json& period) -> std::shared_ptr<kit::ViewController> { return create(period); });
    past->setPublishPid(kit::displayText(commodityDict_, "p_id"));
    push(past);
}

void DetailsViewController::baskCommodityTap() {
    auto bask = BaskViewController::create();
    bask->setBaskPidStr(kit::displayText(commodityDict_, "p_id"));
    push(bask);
}

void DetailsViewController::calculateButtonClick() {
    auto calculation = LuckyRuleViewController::create();
    // The calculation uses the announced period's id from the answer, not this page's pn_id.
    calculation->setPublishPnid(kit::displayText(commodityDetailsDict_, "announce_pn_id"));
    push(calculation);
}

void DetailsViewController::luckyNumButtonClick() {
    const kit::Json& d = commodityDetailsDict_;
    // The popup takes the announced period's title, number, winner id, period id and number, in
    // this order.
    popup_->open({kit::displayText(d, "announce_title"), kit::displayText(d, "announce_num"),
                  kit::displayText(d, "announce_id"), kit::displayText(d, "announce_pn_id"),
                  kit::displayText(d, "announce_no")});
}

void DetailsViewController::winnerHeadTap() {
    const kit::Json& d = commodityDetailsDict_;
    // While the draw counts down there is no winner to open.
    if (CommodityRecord::isCountingDown(d)) return;
    // Without a winner id there is no page to open.
    if (kit::displayText(d, "announce_id").empty()) return;
    push(winnerPageOf(d));
}

// Participants list.

void DetailsViewController::initParticipants() {
    const double w = screenWidth();
    // Rows are 60 points tall, and the 45-point section header is allJoinView_.
    myTableView_->setRowHeight(kRowHeight);
    myTableView_->setSectionHeaderHeight(kSectionHeaderHeight);
    participants_ = RecordTableSource::of<BuyRecordCell>(
        [](BuyRecordCell& cell, const kit::Json& record, int) { cell.setBuyRecordCellData(record); });
    participants_->onSelect = kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::participantTap);
    participants_->attach(*myTableView_);

    allJoinView_ = kit::View::create({0, 0, w, kSectionHeaderHeight});
    allJoinView_->setBackgroundColor(kit::Color::white());
    allJoinView_->addTapRecognizer(
        kit::weakAction(weakAs<DetailsViewController>(), &DetailsViewController::allJoinViewTap));
    allJoinView_->addSubview(kit::ImageView::create({15, 15, 15, 15}, "allJoin"));
    allJoinView_->addSubview(
        styledLabel({35, 15, 100, 15}, kit::Font::system(15), kit::Color::black(), "所有参与记录"));
    allJoinArrowImage_ = kit::ImageView::create({w - 25, 13, 12, 19}, "qianjin");
    // Starting at a quarter turn marks the list as unfolded; allJoinViewTap turns the arrow back
    // to 0 when folding.
    allJoinArrowImage_->setTransform(kit::Transform::rotation(std::numbers::pi / 2));
    allJoinView_->addSubview(allJoinArrowImage_);
    participants_->setSectionHeader(allJoinView_);
}

void DetailsViewController::participantTap(const kit::Json& participant, int) {
    auto user = UserDetailsViewController::create();
    user->setUserInfoDict(participant);
    push(user);
}

void DetailsViewController::allJoinViewTap() {
    // Flips the fold state, then rotates the arrow and reloads the table to match it.
    const bool folded = !participants_->isFolded();
    participants_->setFolded(folded);
    allJoinArrowImage_->setTransform(kit::Transform::rotation(folded ? 0 : std::numbers::pi / 2));
    myTableView_->reloadData();
}
