#pragma once

#include "kit/foundation/Json.h"

#include <functional>
#include <string>
#include <string_view>

// The server configuration kept in the store: written from a CONF answer, read by every screen
// with the built-in values that apply before the first answer or when the answer lacks a key.
class AppConfig {
public:
    AppConfig() = delete;

    // Stores every configuration key of a successful answer and flushes the store. A JSON null
    // counts as a missing key. Runs `onMainEnabled` (the first-launch guide) right after
    // `mainEnable` is stored as "1", before the remaining keys.
    static void storeConfiguration(const kit::Json& answer, const std::function<void()>& onMainEnabled);

    // Reduced mode: the stored `mainEnable` is "0".
    static bool isReducedMode();
    // Shares put in the cart by default, and the most one purchase may hold (10 and 500 when the
    // stored value reads as 0).
    static int buyDefault();
    static int buyMAX();

    static std::string downLoadURL();
    static std::string userCenterActivity();
    static std::string missRule();
    // The stored rule of frozen coins, or the built-in one when none or an empty one is stored.
    static std::string missRuleOrBuiltIn();
    static std::string shareText();
    static std::string freeTitle();
    static std::string rulesText();
    // The stored rule text, or the built-in one when none or an empty one is stored.
    static std::string rulesTextOrBuiltIn();

    // A payment key ("AlipayPartnerID", "IapppayPublicKey", ...) in its plain form; empty when
    // the configuration delivered none.
    static std::string paymentKey(std::string_view storedKey);
};
