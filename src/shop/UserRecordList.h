#pragma once

#include "net/Endpoints.h"
#include "session/SignedInUser.h"
#include "ui/PagedListViewController.h"
#include "ui/Style.h"

#include <memory>
#include <string>

// A list of the signed-in user's records of one kind: page after page asked for at one
// endpoint with the user and the page number, each record shown in a `Cell` filled by `fill`.
// A failed request keeps the rows shown.
template <class Screen, class Cell, void (Cell::*fill)(const kit::Json&)>
class UserRecordList : public PagedListViewController {
public:
    static std::shared_ptr<Screen> create(std::string titleStr) {
        return std::make_shared<Screen>(std::move(titleStr));
    }

protected:
    UserRecordList(std::string title, const Endpoint& endpoint)
        : PagedListViewController({.title = std::move(title),
                                   .background = Palette::recordsBackground(),
                                   .failedRefresh = PagedList::FailedRefresh::KeepsRows}),
          endpoint_(endpoint) {}

    std::vector<List> makeLists() override {
        return {{.rows = RecordTableSource::of<Cell>(
                     [](Cell& cell, const kit::Json& record, int) { (cell.*fill)(record); }),
                 .rowHeight = Cell::height}};
    }

    std::optional<PageRequest> pageRequest(int, int page) override {
        return PageRequest{&endpoint_, {{"u_id", SignedInUser::useridText()}, {"PIN", std::to_string(page)}}};
    }

private:
    const Endpoint& endpoint_;  // one of the table's constants in net/Endpoints.h
};
