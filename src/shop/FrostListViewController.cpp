#include "shop/FrostListViewController.h"

#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "session/UserProfile.h"
#include "shop/FrostListCell.h"
#include "ui/CommodityRecord.h"
#include "ui/CustomDialogView.h"
#include "ui/HeaderTextButton.h"
#include "ui/Style.h"

#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"

FrostListViewController::FrostListViewController()
    : RecordListViewController(title, {Palette::screenBackground(), FrostListCell::height, false}) {}

std::shared_ptr<FrostListViewController> FrostListViewController::create(kit::Json frostMoneyArr) {
    auto screen = std::make_shared<FrostListViewController>();
    screen->setFrostMoneyArr(std::move(frostMoneyArr));
    return screen;
}

void FrostListViewController::buildContent() {
    RecordListViewController::buildContent();
    HeaderTextButton::addTo(*header(), HeaderTextButton::End::right, "说明", "frostRule")->onTap =
        kit::weakAction(weakAs<FrostListViewController>(), &FrostListViewController::rightItemClick);
}

void FrostListViewController::viewWillDisappear(bool) {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(false, true);
}

void FrostListViewController::rightItemClick() {
    auto dialog = CustomDialogView::create("温馨提示", AppConfig::missRuleOrBuiltIn(), {"确定"});
    dialog->msgLabel()->setTextAlignment(kit::TextAlignment::Left);
    dialog->showWithCompletion({});
}

void FrostListViewController::requestPage(const PagedList::Ticket& ticket) {
    // Without a user nothing is asked; the pull-down still ends.
    if (!SignedInUser::isSignedIn()) return pageArrived(ticket, nullptr);
    sendPageRequest(endpoints::USER_FREEZE, {{"u_id", SignedInUser::useridText()}}, ticket);
}

std::optional<kit::Json> FrostListViewController::recordsIn(const kit::Json* answer) {
    if (!answer || !answer->is_object() || kit::textOf(*answer, "succeed") == "0") return std::nullopt;
    UserProfile::storeFreezeMoney(*answer);
    if (!answer->contains("arr") || !(*answer)["arr"].is_array()) return std::nullopt;
    return CommodityRecord::recordsOf(*answer, "arr");
}

std::shared_ptr<kit::TableViewCell> FrostListViewController::cellForRecord(kit::TableView& table,
                                                                           const kit::Json& record) {
    auto cell = table.dequeueReusableCell<FrostListCell>(FrostListCell::identifier);
    if (!cell) cell = std::make_shared<FrostListCell>();
    cell->setFrostListCellData(record);
    return cell;
}
