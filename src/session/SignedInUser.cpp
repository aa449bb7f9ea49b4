#include "session/SignedInUser.h"

#include "kit/foundation/UserDefaults.h"
#include "session/SignInPass.h"
#include "session/StringChecks.h"

#include <algorithm>
#include <string>

namespace {

// The id of the pass that keeps the stored user valid (none in a store from before passes).
constexpr const char* kPassKey = "signInPass";

void setPass(const std::string& id) {
    kit::UserDefaults::standard().set(kPassKey, id.empty() ? kit::Json() : kit::Json(id));
}

void forgetUser() {
    auto& defaults = kit::UserDefaults::standard();
    for (const char* key : {"userid", "userToken", "headImage", "nickName", "money"}) defaults.set(key, "");
    defaults.remove(kPassKey);
}

}  // namespace

void SignedInUser::store(const kit::Json& answer) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("userid", shownValue(answer, "u_id"));
    defaults.set("userToken", shownValue(answer, "token"));
    defaults.set("money", shownValue(answer, "money"));
    setPass(SignInPass::issue());
    defaults.synchronize(kit::UserDefaults::FailureTelling::always);
}

void SignedInUser::restoreAtLaunch() {
    const auto& defaults = kit::UserDefaults::standard();
    const std::string pass = defaults.string(kPassKey);
    if (!pass.empty()) {
        if (!SignInPass::isValid(pass)) forgetUser();
    } else if (!defaults.string("userid").empty() || !defaults.string("userToken").empty()) {
        setPass(SignInPass::issue());
    }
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
    SignInPass::revokeAll();
    forgetUser();
    kit::UserDefaults::standard().synchronize(kit::UserDefaults::FailureTelling::always);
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
