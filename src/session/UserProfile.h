#pragma once

#include "kit/foundation/Json.h"

#include <string>

// The signed-in user's profile as the server last described it, kept in the store for every
// screen that shows it: `nickName`, `money`, `headImage`, `account` and the delivery address
// (`deliveryName`, `deliveryMobile`, `deliveryPhone`, `deliveryRegion`, `deliveryAddress`).
class UserProfile {
public:
    UserProfile() = delete;

    // Writes the profile keys from a successful profile answer, in that order, then synchronizes.
    // A key the answer lacks (or holds as null, or as anything but text or a number) is removed,
    // except `money` and `account`, which keep their stored value rather than "(null)".
    static void store(const kit::Json& answer);
    // A nickname the server accepted.
    static void storeNickName(const std::string& nickName);
    // The frozen-coin total `freezeMoney` of a frozen-coin answer: its `total_money` as text,
    // "0" when it has none (or nothing a label can show). Synchronizes.
    static void storeFreezeMoney(const kit::Json& answer);

    // The stored values as text ("" when none).
    static std::string nickName();
    static std::string headImage();
    static std::string money();
    static std::string account();
    // The frozen-coin total, "0" when none is stored.
    static std::string freezeMoney();

    // The delivery address as stored; each part "" when none is stored.
    struct DeliveryAddress {
        std::string name;
        std::string mobile;
        std::string phone;
        std::string region;
        std::string address;
    };
    static DeliveryAddress deliveryAddress();
};
