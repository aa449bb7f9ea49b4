/*
 * Gives catalogue screen tests server-shaped product records. The records hold every value as a
 * string, with draw() adding an announcement time and a winner to a product.
 */
#pragma once

#include "support/ScreenTestFixture.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Json.h"
#include "kit/foundation/NotificationCenter.h"

#include <string>

// Catalogue screen tests: records as the server sends them.
class CatalogueScreenTest : public ScreenTestFixture {
protected:
    // The counts agree with each other: num 100 is re_num 40 plus buy_num 60. The image and detail
    // links are built from the id.
    static kit::Json product(const std::string& id, const std::string& title = "商品") {
        return {{"p_id", id},
                {"pn_id", "n" + id},
                {"pro_no", "1"},
                {"title", title},
                {"img", "http://img.test/" + id},
                {"num", "100"},
                {"re_num", "40"},
                {"buy_num", "60"},
                {"detail", "http://shop.test/d/" + id}};
    }
    // A period announced `secondsAhead` from now (whole seconds), with or without a winner name.
    static kit::Json draw(const std::string& id, double secondsAhead, const std::string& winner) {
        kit::Json record = product(id);
        // The value is an absolute time, not a count of seconds left. It is cut to whole seconds,
        // so a clock at 1000.7 with 5 ahead gives "1005".
        record["announce_countdown"] = std::to_string(static_cast<long long>(kit::Clock::now() + secondsAhead));
        record["announce_name"] = winner;
        return record;
    }
    static kit::Json products(int count, const std::string& prefix) {
        kit::Json list = kit::Json::array();
        // Ids are the prefix plus the index, so count 2 with prefix "a" gives "a0" and "a1".
        for (int i = 0; i < count; ++i) list.push_back(product(prefix + std::to_string(i)));
        return list;
    }
};
