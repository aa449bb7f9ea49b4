#pragma once

#include "kit/foundation/Json.h"

#include <string>

// The user centre's menu: what each item of a MENU answer, or of reduced mode's fixed menu,
// shows and opens. An item is {"type", "title"}; an item that is no object, or whose values are
// not text, is an inert row with no icon and no title.
class UserMenu {
public:
    UserMenu() = delete;

    // What a row opens, by its type.
    enum class Route { None, Buy, Lucky, Bask, Address, Logistics, Ask, Topup, Feedback, Activity, Share };

    // Reduced mode's six rows.
    static kit::Json reducedMenu();

    static std::string type(const kit::Json& item);
    static std::string title(const kit::Json& item);
    // The resource picture "item_" + type; "" when the type is not a plain word (letters, digits
    // and "_"), so that no server text picks a file elsewhere.
    static std::string iconName(const kit::Json& item);
    static Route route(const kit::Json& item);
};
