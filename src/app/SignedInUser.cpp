/*
 * Writes the id, token and balance of a sign-in answer into the standard user defaults, and
 * reports a user as signed in when both the stored id and the stored token are non-blank.
 */
#include "app/SignedInUser.h"

#include "app/StringChecks.h"
#include "kit/foundation/UserDefaults.h"

namespace {

// A non-object answer or a missing key gives a null Json, and a value that is neither text nor
// number gives an empty Json; set receives that in place of the value.
kit::Json storable(const kit::Json& answer, const char* key) {
    if (!answer.is_object() || !answer.contains(key)) return nullptr;
    const kit::Json& value = answer[key];
    return value.is_string() || value.is_number() ? value : kit::Json();
}

}  // namespace

void SignedInUser::store(const kit::Json& answer) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("userid", storable(answer, "u_id"));
    defaults.set("userToken", storable(answer, "token"));
    defaults.set("money", storable(answer, "money"));
    defaults.synchronize();
}

bool SignedInUser::isSignedIn() {
    const auto& defaults = kit::UserDefaults::standard();
    return !isBlankString(defaults.object("userid")) && !isBlankString(defaults.object("userToken"));
}
