#pragma once

#include "sandbox/Endpoint.h"

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace sandbox {

// What several endpoints answer alike.

// The values the start-up checks and the user centre's menu sign: the user and the device.
const std::vector<std::string>& deviceKeys();

// A success answer carrying the fields of the configuration's object `section`.
Json configAnswer(const ReadingCall& call, const std::string& section);

// The pictures uploaded as `img1` to `img3`, each kept in the shop's uploads: their names, or
// the refusal "图片无法识别" at the first one that is no picture.
std::variant<std::vector<std::string>, Json> keptPictures(const EndpointCall& call);

// A page of the user's records, ten a page: the answer naming the first key of `required` that
// was not sent, "页码有误" for a `PIN` that is no page number, else that page of `items`
// (newest first) as `record` writes them.
template <typename Item>
Json userRecordPage(const ReadingCall& call, std::initializer_list<const char*> required,
                    const std::vector<const Item*>& items, Json (ShopAnswers::*record)(const Item&) const) {
    if (auto error = call.missing(required)) return *error;
    const auto page = call.page();
    if (!page) return failure("页码有误");
    Json records = Json::array();
    for (const Item* item : items) records.push_back((call.answers.*record)(*item));
    return pageOf(records, *page, 10);
}

}  // namespace sandbox
