#include "session/SignedInUser.h"

#include "kit/foundation/UserDefaults.h"
#include "session/SignInPass.h"
#include "session/StringChecks.h"

#include <algorithm>
#include <string>

namespace {

// The id of the pass that keeps the stored user valid; "" when none could be made. Every write
// of this client carries the key, so a store without it was written by an earlier version.
constexpr const char* kPassKey = "signInPass";

bool storesAUser(const kit::UserDefaults& defaults) {
    return !defaults.string("userid").empty() || !defaults.string("userToken").empty();
}

// Ends the pass first, then the stored user (in memory, for the next write to take).
void endSignIn() {
    SignInPass::revokeAll();
    auto& defaults = kit::UserDefaults::standard();
    for (const char* key : {"userid", "userToken", "headImage", "nickName", "money"}) defaults.set(key, "");
    defaults.set(kPassKey, "");
}

}  // namespace

void SignedInUser::store(const kit::Json& answer) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("userid", shownValue(answer, "u_id"));
    defaults.set("userToken", shownValue(answer, "token"));
    defaults.set("money", shownValue(answer, "money"));
    defaults.set(kPassKey, SignInPass::issue());
    defaults.synchronize(kit::UserDefaults::FailureTelling::always);
}

// Whether the stored user is still signed in, from what a launch finds: the store's user and its
// `signInPass`, the pass file, and the revocation mark that a sign-out leaves by renaming a pass.
// Each step that can fail (making a pass, writing the store) or be cut short by a crash leaves one
// of these rows on disk, and none of them brings back a user that a sign-out ended:
//
//   signInPass  user  pass file  mark   left by                                 launch
//   id          yes   there      -      a sign-in (or a launch) written whole   signed in
//   id          yes   gone       -      a sign-out the store did not take       signed out
//   ""          yes   -          -      a sign-in no pass could be made for,    signed out, as its
//                                       written whole                           sign-out leaves no trace
//   present     no    -          -      a sign-out written whole                nothing
//   missing     yes   -          there  an earlier version's store whose user   signed out
//                                       a sign-out here ended before any store
//                                       write got through
//   missing     yes   -          none   an earlier version's store, first seen  given a pass (signed
//                                       or only given a pass so far             out when none can be made)
//   missing     no    -          -      a new store, or an earlier version's    nothing
//                                       signed out there
//
// A mark found with `signInPass` present has done its work: the store is this client's from now
// on, and the mark goes. What launch changes in the store goes with the next write; until then
// the same row is found again. Not covered: while there is no room even for an empty file, no
// pass is made and so no mark either; if no store write gets through meanwhile, an earlier
// version's store stays on disk as it was, and a later launch with room signs its user in again
// (also when another user signed in and out in between).
void SignedInUser::restoreAtLaunch() {
    auto& defaults = kit::UserDefaults::standard();
    if (defaults.has(kPassKey)) {
        if (storesAUser(defaults) && !SignInPass::isValid(defaults.string(kPassKey))) endSignIn();
        SignInPass::clearRevocation();
        return;
    }
    if (!storesAUser(defaults)) return;
    const std::string pass = SignInPass::wasRevoked() ? "" : SignInPass::issue();
    if (pass.empty())
        endSignIn();
    else
        defaults.set(kPassKey, pass);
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
    endSignIn();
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
