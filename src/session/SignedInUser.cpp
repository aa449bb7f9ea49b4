#include "session/SignedInUser.h"

#include "kit/foundation/UserDefaults.h"
#include "session/StringChecks.h"

#include <algorithm>
#include <string>

void SignedInUser::store(const kit::Json& answer) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("userid", shownValue(answer, "u_id"));
    defaults.set("userToken", shownValue(answer, "token"));
    defaults.set("money", shownValue(answer, "money"));
    defaults.synchronize();
}

bool SignedInUser::isSignedIn() {
    const auto& defaults = kit::UserDefaults::standard();
    return !isBlankString(defaults.object("userid")) && !isBlankString(defaults.object("userToken"));
}

bool SignedInUser::hasToken() {
    const kit::Json token = kit::UserDefaults::standard().object("userToken");
    return !token.is_null() && kit::textOf(token) != "";
}

void SignedInUser::signOut() {
    auto& defaults = kit::UserDefaults::standard();
    for (const char* key : {"userid", "userToken", "headImage", "nickName", "money"}) defaults.set(key, "");
    defaults.synchronize();
}

kit::Json SignedInUser::userid() { return kit::UserDefaults::standard().object("userid"); }

std::string SignedInUser::useridText() { return kit::UserDefaults::standard().string("userid"); }

int SignedInUser::money() { return kit::intValue(kit::UserDefaults::standard().string("money")); }

void SignedInUser::spend(int coins) {
    if (coins <= 0) return;
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("money", std::to_string(std::max(0, money() - coins)));
    defaults.synchronize();
}
