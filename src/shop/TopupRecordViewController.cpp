/*
 * Supplies a top-up record list's page requests and rows. requestPage asks PAY_LIST for the
 * ticket's page for the signed-in user, and cellForRecord fills a TopupRecordCell with each
 * record.
 */
#include "shop/TopupRecordViewController.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "shop/TopupRecordCell.h"
#include "ui/Style.h"

// The title is set after construction, because the constructor hands the base an empty title.
std::shared_ptr<TopupRecordViewController> TopupRecordViewController::create(std::string titleStr) {
    auto screen = std::make_shared<TopupRecordViewController>();
    screen->titleStr = std::move(titleStr);
    return screen;
}

TopupRecordViewController::TopupRecordViewController()
    : RecordListViewController("", {Palette::recordsBackground(), TopupRecordCell::height}) {}

void TopupRecordViewController::requestPage(const PagedList::Ticket& ticket) {
    // The page number goes out as "PIN". The ticket travels with the request so that its answer
    // lands in that page.
    sendPageRequest(endpoints::PAY_LIST, {{"u_id", SignedInUser::useridText()}, {"PIN", std::to_string(ticket.page)}},
                    ticket);
}

std::shared_ptr<kit::TableViewCell> TopupRecordViewController::cellForRecord(kit::TableView& table,
                                                                             const kit::Json& record) {
    auto cell = table.dequeueReusableCell<TopupRecordCell>(TopupRecordCell::identifier);
    // A new cell is made when the table has none of this identifier to reuse.
    if (!cell) cell = std::make_shared<TopupRecordCell>();
    cell->setLuckyRecordCellData(record);
    return cell;
}
