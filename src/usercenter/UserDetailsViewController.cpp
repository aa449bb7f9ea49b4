/*
 * Builds another user's page on the shared purchase-tabs base: a header drawn from the user's
 * record, then three paged lists whose sources come from makeLists and whose requests come from
 * pageRequest, both keyed by tab index. The record stored by setUserInfoDict feeds the header and,
 * through userId, every request. Row taps and the lucky-number button reach the screen through
 * weak actions bound to `self`. The remaining overrides pass a record on to the details page, the
 * shared cart or the app configuration.
 */
#include "usercenter/UserDetailsViewController.h"

#include "catalogue/DetailsViewController.h"
#include "net/Endpoints.h"
#include "session/AppConfig.h"
#include "session/Cart.h"
#include "ui/IndentListCell.h"
#include "ui/ScreenHeader.h"
#include "ui/UiNotifications.h"
#include "usercenter/BaskDetailViewController.h"
#include "usercenter/BaskRecordCell.h"
#include "usercenter/UserLuckyRecordCell.h"

#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

namespace {

// Passed to the base as blockHeight and also used to put the header's separator on its bottom
// edge.
constexpr double kHeaderHeight = 100;
// One string shared by the cell factory and the table source, so dequeued bask cells match the
// identifier they were made with.
constexpr const char* kBaskCellIdentifier = "BaskRecordUserDetailsIdentifier";
// The empty picture sits this much lower than on the other lists, over the shorter table.
constexpr double kPlaceholderDrop = 50;

}  // namespace

std::shared_ptr<UserDetailsViewController> UserDetailsViewController::create() {
    return std::make_shared<UserDetailsViewController>();
}

// The caption order fixes the tab indices: it must stay in step with the Tab enum (indentTab 0,
// luckyTab 1, baskTab 2) and with the order of the lists that makeLists returns.
UserDetailsViewController::UserDetailsViewController()
    : PurchaseTabsViewController(title, {.tabs = {"抢单记录", "中奖记录", "晒单"},
                                         .failedRefresh = PagedList::FailedRefresh::KeepsRows,
                                         .blockHeight = kHeaderHeight,
                                         .placeholderDrop = kPlaceholderDrop,
                                         .refreshNotification = UiNotifications::refreshOtherIndentPublish}) {}

void UserDetailsViewController::setUserInfoDict(kit::Json userInfoDict) {
    // Anything other than a JSON object is replaced by an empty object, so every later lookup
    // reads from an object.
    userInfoDict_ = userInfoDict.is_object() ? std::move(userInfoDict) : kit::Json::object();
}

// Read again on each call, so the header and every request use whatever record is stored at that
// moment.
std::string UserDetailsViewController::userId() const { return kit::displayText(userInfoDict_, "u_id"); }

// The header sits just below the screen header at ScreenHeader::height. The 60-point avatar is at
// x 20, and the two text lines are at x 100 with y 30 and 50. The 0.5-point separator starts at y
// 99.5, so it ends exactly on the 100-point bottom edge.
void UserDetailsViewController::addBlock() {
    const double width = kit::Screen::main().width();
    auto header = kit::View::create({0, ScreenHeader::height, width, kHeaderHeight});
    header->setBackgroundColor(kit::Color::white());
    auto avatar = kit::ImageView::create({20, 20, 60, 60}, "head");
    avatar->setImageURL(kit::displayText(userInfoDict_, "img"), "head");
    header->addSubview(avatar);
    auto nickname = kit::Label::create({100, 30, 200, 20}, kit::displayText(userInfoDict_, "nickname"));
    auto idLabel = kit::Label::create({100, 50, 200, 20}, "ID：" + userId());
    for (const auto& label : {nickname, idLabel}) {
        label->setFont(kit::Font::system(15));
        label->setTextColor(kit::Color::black(0.8));
        header->addSubview(label);
    }
    auto separator = kit::View::create({0, kHeaderHeight - 0.5, width, 0.5});
    separator->setBackgroundColor(kit::Color::rgb(204, 204, 204));
    header->addSubview(separator);
    view()->addSubview(header);
}

std::vector<PagedListViewController::List> UserDetailsViewController::makeLists() {
    // The list sources are kept by the base. Capturing only this weak handle keeps them from
    // holding the screen alive.
    const auto self = weakAs<UserDetailsViewController>();
    auto wins = std::make_shared<RecordTableSource>(
        UserLuckyRecordCell::identifier, [] { return std::make_shared<UserLuckyRecordCell>(); },
        [self](kit::TableViewCell& cell, const kit::Json& record, int row) {
            auto& win = static_cast<UserLuckyRecordCell&>(cell);
            win.setUserLuckyListCellData(record);
            // onTap is assigned again every time a cell is configured. A reused cell therefore
            // reports the row it shows now, not the row it was first made for.
            win.luckyNumButton()->onTap = kit::weakAction(self, &UserDetailsViewController::luckyNumButtonClick, row);
        });
    // The row index is ignored: a win row opens the draw page for its record.
    wins->onSelect = kit::weakAction(
        self, [](UserDetailsViewController& screen, const kit::Json& record, int) { screen.openPeriod(record); });
    auto posts = std::make_shared<RecordTableSource>(
        kBaskCellIdentifier, [] { return std::make_shared<BaskRecordCell>(kBaskCellIdentifier); },
        [](kit::TableViewCell& cell, const kit::Json& record, int) {
            static_cast<BaskRecordCell&>(cell).setBaskRecordCellData(record);
        });
    posts->onSelect = kit::weakAction(self, [](UserDetailsViewController& screen, const kit::Json& record, int) {
        screen.push(BaskDetailViewController::create(record));
    });
    // The order must match the tab captions. Each list keeps the row height of its own cell type.
    return {{.rows = purchaseRows(false), .rowHeight = IndentListCell::height},
            {.rows = wins, .rowHeight = UserLuckyRecordCell::height},
            {.rows = posts, .rowHeight = BaskRecordCell::height}};
}

std::optional<PagedListViewController::PageRequest> UserDetailsViewController::pageRequest(int tab, int page) {
    // The page number goes to the server as text under "PIN", for example page 2 becomes "2".
    const std::string pin = std::to_string(page);
    switch (tab) {
        case indentTab:
            return PageRequest{&endpoints::USER_PARTICIPANTS, {{"PIN", pin}, {"u_id", userId()}, {"type", "all"}}};
        case luckyTab:
            return PageRequest{&endpoints::USER_JACKPOTRECORD, {{"PIN", pin}, {"u_id", userId()}}};
        // Covers baskTab and any other index, so every tab after luckyTab asks for bask posts.
        default:
            return PageRequest{&endpoints::USER_BASKSINGLE, {{"PIN", pin}, {"u_id", userId()}, {"p_id", ""}}};
    }
}

void UserDetailsViewController::luckyNumButtonClick(int row) {
    // The bask tab has no lucky-number button, so no record is looked up there. A null record from
    // either branch ends the tap.
    const kit::Json* record = selectIndex() == baskTab ? nullptr : recordAt(row);
    if (!record) return;
    // The card shows the numbers of this page's user, whose count sits under a key of the row's kind.
    const char* countKey = selectIndex() == luckyTab ? "announce_num" : "self_num";
    // The card takes, in order, the title, the count, this page's user id (not the viewer's), the
    // period id and the lucky number.
    popup()->open({kit::displayText(*record, "title"), kit::displayText(*record, countKey), userId(),
                   kit::displayText(*record, "pn_id"), kit::displayText(*record, "announce_no")});
}

void UserDetailsViewController::openPeriod(const kit::Json& record) { DetailsViewController::open(*this, record); }

void UserDetailsViewController::buyAgain(const kit::Json& record) { Cart::shared().add(record); }

bool UserDetailsViewController::isReducedMode() const { return AppConfig::isReducedMode(); }
