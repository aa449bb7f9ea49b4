#pragma once

#include "sandbox/SandboxJson.h"
#include "sandbox/ShopRecords.h"

#include <string>

namespace sandbox {

// Eleven digits, "1" then "3" to "9": the mobile numbers the shop accepts.
bool isMobileNumber(const std::string& text);

// The answer of a successful sign-in or registration: who is signed in, token and coins.
Json signedInAnswer(const ShopUser& user, const std::string& message);

}  // namespace sandbox
