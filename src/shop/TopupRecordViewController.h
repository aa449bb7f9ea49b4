#pragma once

#include "shop/TopupRecordCell.h"
#include "shop/UserRecordList.h"

// The signed-in user's coin top-ups, page by page as the server sends them: a description and a
// time per line. A failed request keeps the lines shown.
class TopupRecordViewController
    : public UserRecordList<TopupRecordViewController, TopupRecordCell, &TopupRecordCell::setLuckyRecordCellData> {
public:
    explicit TopupRecordViewController(std::string title) : UserRecordList(std::move(title), endpoints::PAY_LIST) {}
};
