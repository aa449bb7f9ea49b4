#pragma once

#include "support/ScreenTestFixture.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Json.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/net/HttpRequest.h"

#include <string>
#include <vector>

// Catalogue screen tests: records as the server sends them and the queries the screens send.
class CatalogueScreenTest : public ScreenTestFixture {
protected:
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
        record["announce_countdown"] = std::to_string(static_cast<long long>(kit::Clock::now() + secondsAhead));
        record["announce_name"] = winner;
        return record;
    }
    static kit::Json products(int count, const std::string& prefix) {
        kit::Json list = kit::Json::array();
        for (int i = 0; i < count; ++i) list.push_back(product(prefix + std::to_string(i)));
        return list;
    }

    // The keys of a request's query, in order.
    static std::vector<std::string> queryKeys(const kit::HttpRequest& request) {
        std::vector<std::string> keys;
        const std::string query = request.query();
        std::size_t start = 0;
        while (start <= query.size()) {
            const std::size_t end = std::min(query.find('&', start), query.size());
            const std::string pair = query.substr(start, end - start);
            keys.push_back(pair.substr(0, pair.find('=')));
            start = end + 1;
        }
        return keys;
    }
    // The raw value of one query key ("" when absent); the tests only read plain values.
    static std::string queryValue(const kit::HttpRequest& request, const std::string& key) {
        const std::string query = "&" + request.query();
        const std::size_t at = query.find("&" + key + "=");
        if (at == std::string::npos) return "";
        const std::size_t start = at + key.size() + 2;
        return query.substr(start, query.find('&', start) - start);
    }
};
