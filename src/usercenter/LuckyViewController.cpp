#include "usercenter/LuckyViewController.h"

#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "ui/ListRefresh.h"
#include "ui/Style.h"
#include "ui/Watermark.h"
#include "usercenter/LuckyBaskViewController.h"
#include "usercenter/LuckyRecordCell.h"
#include "usercenter/UserCenterNotifications.h"

#include "kit/foundation/Log.h"
#include "kit/render/Imaging.h"
#include "kit/render/PictureStore.h"
#include "kit/services/ShareService.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/WeakAction.h"

std::shared_ptr<LuckyViewController> LuckyViewController::create(std::string titleStr) {
    return std::make_shared<LuckyViewController>(std::move(titleStr));
}

LuckyViewController::LuckyViewController(std::string titleStr)
    : RecordListViewController(std::move(titleStr), {Palette::recordsBackground(), LuckyRecordCell::foldedHeight}) {}

void LuckyViewController::buildContent() {
    const auto self = weakAs<LuckyViewController>();
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        UserCenterNotifications::refreshLuckyRecord, kit::weakAction(self, &LuckyViewController::refreshLuckyRecord));
    RecordListViewController::buildContent();
    header()->addCartButton(self);
    header()->cartButton()->onTap = kit::weakAction(self, &LuckyViewController::shopCartButtonClick);
}

void LuckyViewController::requestPage(const PagedList::Ticket& ticket) {
    sendPageRequest(endpoints::USER_JACKPOTRECORD,
                    {{"PIN", std::to_string(ticket.page)}, {"u_id", SignedInUser::useridText()}}, ticket);
}

void LuckyViewController::refreshLuckyRecord() {
    refreshAfterChange(*myTableView(),
                       kit::weakAction(weakAs<LuckyViewController>(), &LuckyViewController::headerRereshing));
}

void LuckyViewController::recordsMerged(PagedList::Outcome outcome) {
    // Rows of a new first page are other rows: none of them is unfolded yet.
    if (outcome == PagedList::Outcome::Replace || outcome == PagedList::Outcome::EmptyFirstPage) clickIndex_ = 0;
}

std::shared_ptr<kit::TableViewCell> LuckyViewController::cellForRecord(kit::TableView& table, const kit::Json&) {
    if (auto cell = table.dequeueReusableCell<LuckyRecordCell>(LuckyRecordCell::identifier)) return cell;
    auto cell = std::make_shared<LuckyRecordCell>();
    const auto self = weakAs<LuckyViewController>();
    cell->luckyBaskButton()->onTap = kit::weakAction(self, &LuckyViewController::baskButtonClick);
    cell->shareButton()->onTap = kit::weakAction(self, &LuckyViewController::shareButtonClick);
    return cell;
}

std::shared_ptr<kit::TableViewCell> LuckyViewController::cellForRow(kit::TableView& table, kit::IndexPath indexPath) {
    // The base finds the row's record and a cell; the row knows whether it is unfolded.
    auto cell = std::static_pointer_cast<LuckyRecordCell>(RecordListViewController::cellForRow(table, indexPath));
    cell->setLuckyRecordCellData(records().at(static_cast<size_t>(indexPath.row)), indexPath.row == clickIndex_ - 1);
    return cell;
}

double LuckyViewController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    return indexPath.row == clickIndex_ - 1 ? LuckyRecordCell::unfoldedHeight : LuckyRecordCell::foldedHeight;
}

void LuckyViewController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    clickIndex_ = clickIndex_ == indexPath.row + 1 ? 0 : indexPath.row + 1;
    table.reloadData();
}

int LuckyViewController::rowOf(const kit::Button& button) const {
    for (auto view = button.superview(); view; view = view->superview())
        if (auto row = myTableView()->indexPathForCell(*view)) return row->row;
    return -1;
}

void LuckyViewController::baskButtonClick(kit::Button& button) {
    const int row = rowOf(button);
    if (row < 0 || row >= static_cast<int>(records().size())) return;
    auto editor = LuckyBaskViewController::create(records().at(static_cast<size_t>(row)));
    if (auto stack = navigationController()) stack->pushViewController(editor, true);
}

void LuckyViewController::shareButtonClick(kit::Button&) {
    auto& share = kit::ShareService::shared();
    auto& moments = share.shareData(kit::ShareService::Target::WechatTimeline);
    moments.url = AppConfig::downLoadURL();
    moments.messageType = kit::ShareService::MessageType::Image;
    share.postShare(kit::ShareService::Target::WechatTimeline, "", glToUIImage(), shared_from_this(), [](int code) {
        if (code == kit::ShareService::postedCode) kit::log("分享成功！");
    });
}

std::shared_ptr<kit::Picture> LuckyViewController::glToUIImage() {
    const auto screenshot = kit::Imaging::rendered(*view(), kit::PictureStore::kPixelsPerPoint);
    return screenshot ? addImage(*screenshot) : nullptr;
}

std::shared_ptr<kit::Picture> LuckyViewController::addImage(const kit::Picture& image) {
    return Watermark::stamped(image, Watermark::bottomBand(image.size()));
}

void LuckyViewController::shopCartButtonClick() { ScreenHeader::returnToCart(*this); }
