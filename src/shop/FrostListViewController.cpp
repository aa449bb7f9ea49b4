/*
 * Sets up a single-list paged screen of frozen-coin records that keeps its rows when a refresh
 * fails and has pagesUp off. Each load asks USER_FREEZE with the user's id, and only while someone
 * is signed in. recordsIn accepts an object reply whose succeed is not "0", stores its freeze data
 * in the profile, then takes the records from its arr array. A header button shows the rule text
 * in a left-aligned dialog.
 */
#include "shop/FrostListViewController.h"

#include "net/Endpoints.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "session/UserProfile.h"
#include "shop/FrostListCell.h"
#include "ui/CommodityRecord.h"
#include "ui/CustomDialogView.h"
#include "ui/HeaderTextButton.h"
#include "ui/Style.h"

#include "kit/ui/WeakAction.h"

FrostListViewController::FrostListViewController()
    : PagedListViewController({.title = title,
                               .background = Palette::screenBackground(),
                               .failedRefresh = PagedList::FailedRefresh::KeepsRows,
                               .pagesUp = false}) {}

std::shared_ptr<FrostListViewController> FrostListViewController::create(kit::Json frostMoneyArr) {
    auto screen = std::make_shared<FrostListViewController>();
    // The opener's list becomes the initial rows before the screen is shown.
    screen->setFrostMoneyArr(std::move(frostMoneyArr));
    return screen;
}

void FrostListViewController::buildContent() {
    PagedListViewController::buildContent();
    HeaderTextButton::addTo(*header(), HeaderTextButton::End::right, "说明", "frostRule")->onTap =
        kit::weakAction(weakAs<FrostListViewController>(), &FrostListViewController::rightItemClick);
}

void FrostListViewController::rightItemClick() {
    auto dialog = CustomDialogView::create("温馨提示", AppConfig::missRuleOrBuiltIn(), {"确定"});
    // Left alignment suits the rule text, which can run over several lines.
    dialog->msgLabel()->setTextAlignment(kit::TextAlignment::Left);
    dialog->showWithCompletion({});
}

std::vector<PagedListViewController::List> FrostListViewController::makeLists() {
    return {{.rows = RecordTableSource::of<FrostListCell>(
                 [](FrostListCell& cell, const kit::Json& record, int) { cell.setFrostListCellData(record); }),
             .rowHeight = FrostListCell::height}};
}

// Tab and page are ignored, so every request asks for the same whole list.
std::optional<PagedListViewController::PageRequest> FrostListViewController::pageRequest(int, int) {
    // Without a user nothing is asked; the pull-down still ends.
    if (!SignedInUser::isSignedIn()) return std::nullopt;
    return PageRequest{&endpoints::USER_FREEZE, {{"u_id", SignedInUser::useridText()}}};
}

std::optional<kit::Json> FrostListViewController::recordsIn(int, const kit::Json* answer) {
    if (!answer || !answer->is_object() || kit::textOf(*answer, "succeed") == "0") return std::nullopt;
    // Stored before the arr check, so a reply without a list still updates the frozen total.
    UserProfile::storeFreezeMoney(*answer);
    if (!answer->contains("arr") || !(*answer)["arr"].is_array()) return std::nullopt;
    return CommodityRecord::recordsOf(*answer, "arr");
}
