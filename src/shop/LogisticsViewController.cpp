/*
 * A paged list screen of the signed-in user's prize records. The base list calls requestPage for
 * each page, which sends the user id and the page number to USER_SEND. The base list turns each
 * record into a row through cellForRecord, which reuses LogisticsCell rows.
 */
#include "shop/LogisticsViewController.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "shop/LogisticsCell.h"
#include "ui/Style.h"

// The title is set after construction, because the constructor passes an empty title to the base.
std::shared_ptr<LogisticsViewController> LogisticsViewController::create(std::string titleStr) {
    auto screen = std::make_shared<LogisticsViewController>();
    screen->titleStr = std::move(titleStr);
    return screen;
}

LogisticsViewController::LogisticsViewController()
    : RecordListViewController("", {Palette::recordsBackground(), LogisticsCell::height}) {}

void LogisticsViewController::requestPage(const PagedList::Ticket& ticket) {
    // ticket.page is sent as text under "PIN", and the same ticket is handed on with the request.
    sendPageRequest(endpoints::USER_SEND, {{"u_id", SignedInUser::useridText()}, {"PIN", std::to_string(ticket.page)}},
                    ticket);
}

std::shared_ptr<kit::TableViewCell> LogisticsViewController::cellForRecord(kit::TableView& table,
                                                                           const kit::Json& record) {
    // A queued LogisticsCell is used when the table has one, and a new one is built otherwise;
    // either way the row is refilled from record before it is returned.
    auto cell = table.dequeueReusableCell<LogisticsCell>(LogisticsCell::identifier);
    if (!cell) cell = std::make_shared<LogisticsCell>();
    cell->setLogisticsCellData(record);
    return cell;
}
