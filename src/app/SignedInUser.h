#pragma once

#include "kit/foundation/Json.h"

// The signed-in user of the whole client: the store keys `userid`, `userToken` and `money`,
// written together by a successful sign-in or registration.
class SignedInUser {
public:
    // Stores `u_id`, `token` and `money` of a successful answer as received (text or number),
    // then synchronizes the store. A missing or null value removes its key, so a broken answer
    // never leaves "<null>" behind as a user id.
    static void store(const kit::Json& answer);
    // Neither `userid` nor `userToken` is blank.
    static bool isSignedIn();
};
