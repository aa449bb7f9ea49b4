/*
 * Shows the More page as a four-section table and, for a tapped row, opens a screen, the sign-in
 * page or sign-out. buildContent fills three row lists from the current mode and sign-in state,
 * then makes the table with this controller as its weakly held data source and delegate.
 * viewWillAppear rebuilds only the sign-out list. Row counts, cells and taps all read the lists
 * through rowsOf, so they agree.
 */
#include "usercenter/MoreViewController.h"

#include "usercenter/AboutViewController.h"
#include "usercenter/FeedbackViewController.h"
#include "usercenter/GuaranteeViewController.h"
#include "usercenter/HelpViewController.h"

#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "signin/LoginViewController.h"
#include "ui/ProtocolViewController.h"
#include "ui/ReducedModeBanner.h"
#include "ui/Style.h"

#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

namespace {

constexpr const char* kCellIdentifier = "moreCellIdentifier";
// The version row alone has a detail text on its right; the other rows' titles use the width.
constexpr const char* kVersionCellIdentifier = "moreVersionCellIdentifier";
// Sections 0 to 2 hold rows; section 3 is always empty and exists only for its header and footer
// spacing.
constexpr int kSections = 4;
const std::vector<std::string> kNoRows;

// One row while a token exists, none otherwise; read at build and again on each appearance.
std::vector<std::string> signOutRows() {
    return SignedInUser::hasToken() ? std::vector<std::string>{MoreViewController::signOutTitle}
                                    : std::vector<std::string>{};
}

}  // namespace

MoreViewController::MoreViewController()
    : HeaderedViewController({.title = "更多", .background = Palette::accountBackground()}) {
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<MoreViewController> MoreViewController::create() { return std::make_shared<MoreViewController>(); }

void MoreViewController::buildContent() {
    // The feedback row follows the mode of the moment the page is built.
    moreArr1_ = AppConfig::isReducedMode() ? std::vector<std::string>{"版本", "关于我们"}
                                           : std::vector<std::string>{"版本", "关于我们", "意见反馈"};
    moreArr2_ = {"帮助中心", "服务协议", "消费者保障说明"};
    moreArr3_ = signOutRows();
    // The table starts 64 below the top, runs to the bottom and is inset scaled(5) on each side,
    // e.g. 365 wide on a 375-wide screen if scaled(5) is 5.
    const kit::Rect screen = kit::Screen::main().bounds();
    const double inset = scaled(5);
    myTableView_ = kit::TableView::create({inset, 64, screen.width - 2 * inset, screen.height - 64});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setShowsVerticalScrollIndicator(false);
    // Both identifiers share one factory, and the captured identifier keeps version cells in a
    // pool apart from the rest.
    for (const char* identifier : {kCellIdentifier, kVersionCellIdentifier})
        myTableView_->registerReusable(
            identifier, [identifier](kit::Rect frame) { return kit::TableViewCell::create(identifier, frame); });
    // Data source and delegate are held as weak pointers, so the table does not keep this
    // controller alive.
    auto self = weakAs<MoreViewController>();
    myTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
    myTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
    view()->addSubview(myTableView_);
    if (AppConfig::isReducedMode()) ReducedModeBanner::addTo(shared_from_this());
}

void MoreViewController::viewWillAppear(bool) {
    // Does nothing before buildContent has made the table.
    if (!myTableView_) return;
    moreArr3_ = signOutRows();
    myTableView_->reloadData();
}

void MoreViewController::loginButtonClick() { push(LoginViewController::create()); }

const std::vector<std::string>& MoreViewController::rowsOf(int section) const {
    switch (section) {
        case 0:
            return moreArr1_;
        case 1:
            return moreArr2_;
        case 2:
            return moreArr3_;
        default:
            return kNoRows;
    }
}

int MoreViewController::numberOfSections(kit::TableView&) { return kSections; }

int MoreViewController::numberOfRows(kit::TableView&, int section) { return static_cast<int>(rowsOf(section).size()); }

std::shared_ptr<kit::TableViewCell> MoreViewController::cellForRow(kit::TableView& table, kit::IndexPath indexPath) {
    const bool versionRow = indexPath.section == 0 && indexPath.row == 0;
    const bool signOutRow = indexPath.section == 2;
    auto cell = table.dequeueReusableCell(versionRow ? kVersionCellIdentifier : kCellIdentifier);
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(kit::Color::white());
    // at throws std::out_of_range if the table asks for a row its section lacks.
    const std::string& title = rowsOf(indexPath.section).at(static_cast<size_t>(indexPath.row));
    cell->textLabel()->setText(title);
    if (versionRow) {
        cell->detailTextLabel()->setText(version);
        cell->detailTextLabel()->setTextColor(kit::Color::red());
    }
    // Alignment and accessory are set on every call because cells are reused, so a former sign-out
    // cell goes back to left.
    cell->textLabel()->setTextAlignment(signOutRow ? kit::TextAlignment::Center : kit::TextAlignment::Left);
    cell->setAccessory(versionRow || signOutRow ? kit::TableViewCell::Accessory::None
                                                : kit::TableViewCell::Accessory::DisclosureIndicator);
    // The identifier follows the title, e.g. "more-" followed by signOutTitle for the sign-out
    // row.
    cell->setIdentifier("more-" + title);
    return cell;
}

double MoreViewController::heightForRow(kit::TableView&, kit::IndexPath) { return 50; }

double MoreViewController::heightForHeader(kit::TableView&, int) { return 20; }

// Only the empty fourth section gets a footer, adding 10 under its 20-high header.
double MoreViewController::heightForFooter(kit::TableView&, int section) { return section == 3 ? 10 : 0; }

void MoreViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    const auto& rows = rowsOf(indexPath.section);
    // Rows are matched by title, not position, so adding or dropping a row needs no index changes
    // here.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return;
    const std::string& title = rows[static_cast<size_t>(indexPath.row)];
    if (title == "关于我们") return push(AboutViewController::create());
    // Feedback needs a signed-in user; otherwise the sign-in page opens instead.
    if (title == "意见反馈")
        return SignedInUser::isSignedIn() ? push(FeedbackViewController::create()) : loginButtonClick();
    if (title == "帮助中心") return push(HelpViewController::create());
    if (title == "服务协议") return push(ProtocolViewController::create());
    if (title == "消费者保障说明") return push(GuaranteeViewController::create());
    if (title == signOutTitle) return signOut();
}

void MoreViewController::signOut() {
    SignedInUser::signOut();
    leftItemClick();
}
