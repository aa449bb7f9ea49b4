#pragma once

#include "kit/foundation/Json.h"

#include <string>

// The signed-in user of the whole client: the store keys `userid`, `userToken` and `money`,
// written together by a successful sign-in or registration. Every screen asks here.
class SignedInUser {
public:
    SignedInUser() = delete;

    // Stores `u_id`, `token` and `money` of a successful answer as received (text or number),
    // then synchronizes the store. A missing or null value removes its key, so a broken answer
    // never leaves "<null>" behind as a user id. The user is held by a new sign-in pass.
    static void store(const kit::Json& answer);
    // At launch, before anything reads the user: a stored user whose sign-in pass is gone (or who
    // has none) is signed out again, as is a user stored by an earlier version whom a sign-out here
    // ended before the store could be written; any other user stored by an earlier version is
    // given a pass. Changes go with the next write.
    static void restoreAtLaunch();
    // Neither `userid` nor `userToken` is blank.
    static bool isSignedIn();
    // A `userToken` is stored and is not the empty text (what decides the user centre's header
    // and the sign-out row).
    static bool hasToken();
    // Ends the signed-in state: the empty text under `userid`, `userToken`, `headImage`,
    // `nickName` and `money` (the keys stay), then synchronizes. Everything else stays stored.
    // The pass is ended first (renamed into a mark), so the sign-out holds across launches even
    // when the store cannot be written; that failure is still told.
    static void signOut();

    // The user id as stored (text or number, as the server sent it); null when there is none.
    static kit::Json userid();
    // The user id as text; "" when there is none.
    static std::string useridText();
    // The user's coins; 0 when unknown.
    static int money();
    // The coins a paid order took: the stored balance drops by them at once (never below 0), so
    // no screen offers them again before the profile refresh brings the server's figure.
    static void spend(int coins);
};
