/*
 * Reads menu items defensively and maps each one to an icon, a title and a route. Every read goes
 * through textValue, which turns anything but a text value under the key of an object into an
 * empty string. iconName and route both work from type, so a malformed item gets no icon and
 * Route::None. Each type in reducedMenu has an entry in kRoutes.
 */
#include "usercenter/UserMenu.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

// Searched in order and the first matching name wins, so a repeated name would hide every entry
// after it.
constexpr std::array<std::pair<const char*, UserMenu::Route>, 10> kRoutes = {{
    {"buy", UserMenu::Route::Buy},
    {"lucky", UserMenu::Route::Lucky},
    {"bask", UserMenu::Route::Bask},
    {"address", UserMenu::Route::Address},
    {"logistics", UserMenu::Route::Logistics},
    {"ask", UserMenu::Route::Ask},
    {"topup", UserMenu::Route::Topup},
    {"feedback", UserMenu::Route::Feedback},
    {"activity", UserMenu::Route::Activity},
    {"share", UserMenu::Route::Share},
}};

std::string textValue(const kit::Json& item, const char* key) {
    // Checks for an object, the key and a string before calling get, so a wrong type yields an
    // empty string instead of an error.
    if (!item.is_object() || !item.contains(key) || !item[key].is_string()) return "";
    return item[key].get<std::string>();
}

bool isPlainWord(const std::string& text) {
    // The character is cast to unsigned char before isalnum, as that function requires. For
    // example, "buy" and "a_1" pass, while "" and "../x" fail.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

kit::Json UserMenu::reducedMenu() {
    // Built again on each call: six rows in a fixed order, each with a type that has a route.
    kit::Json menu = kit::Json::array();
    for (const auto& [type, title] : {std::pair{"buy", "抢单记录"},
                                      {"lucky", "中奖记录"},
                                      {"bask", "晒单记录"},
                                      {"address", "收货地址"},
                                      {"logistics", "物流发放"},
                                      {"ask", "客服咨询"}})
        menu.push_back(kit::Json{{"type", type}, {"title", title}});
    return menu;
}

std::string UserMenu::type(const kit::Json& item) { return textValue(item, "type"); }

std::string UserMenu::title(const kit::Json& item) { return textValue(item, "title"); }

std::string UserMenu::iconName(const kit::Json& item) {
    const std::string itemType = type(item);
    // For example, type "lucky" gives "item_lucky".
    return isPlainWord(itemType) ? "item_" + itemType : "";
}

UserMenu::Route UserMenu::route(const kit::Json& item) {
    const std::string itemType = type(item);
    // The comparison is exact and case-sensitive: "topup" gives Route::Topup, while "TopUp" gives
    // Route::None.
    for (const auto& [name, route] : kRoutes)
        if (itemType == name) return route;
    return Route::None;
}
