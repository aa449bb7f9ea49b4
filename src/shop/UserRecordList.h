#pragma once

#include "net/Endpoints.h"
#include "session/SignedInUser.h"
#include "ui/RecordListViewController.h"
#include "ui/Style.h"

#include <memory>
#include <string>

// A list of the signed-in user's records of one kind: page after page asked for at one
// endpoint with the user and the page number, each record shown in a `Cell` filled by `fill`.
// A failed request keeps the rows shown.
template <class Screen, class Cell, void (Cell::*fill)(const kit::Json&)>
class UserRecordList : public RecordListViewController {
public:
    static std::shared_ptr<Screen> create(std::string titleStr) {
        return std::make_shared<Screen>(std::move(titleStr));
    }

protected:
    UserRecordList(std::string title, const Endpoint& endpoint)
        : RecordListViewController(std::move(title), {Palette::recordsBackground(), Cell::height}),
          endpoint_(endpoint) {}

    void requestPage(const PagedList::Ticket& ticket) override {
        sendPageRequest(endpoint_, {{"u_id", SignedInUser::useridText()}, {"PIN", std::to_string(ticket.page)}},
                        ticket);
    }

    std::shared_ptr<kit::TableViewCell> cellForRecord(kit::TableView& table, const kit::Json& record) override {
        auto cell = table.dequeueReusableCell<Cell>(Cell::identifier);
        if (!cell) cell = std::make_shared<Cell>();
        (*cell.*fill)(record);
        return cell;
    }

private:
    const Endpoint& endpoint_;  // one of the table's constants in net/Endpoints.h
};
