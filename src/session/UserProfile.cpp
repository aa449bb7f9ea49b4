/*
 * Copies a profile answer into the user store and reads it back as text, filtering each answer
 * field through shownValue first. Writes set the store's values and end with a single synchronize.
 * The readers return the stored strings as they stand, except the delivery address, whose blank
 * parts come back empty.
 */
#include "session/UserProfile.h"

#include "session/StringChecks.h"

#include "kit/foundation/UserDefaults.h"

#include <utility>

void UserProfile::store(const kit::Json& answer) {
    auto& defaults = kit::UserDefaults::standard();
    // Writes only a present value, so a missing or null money or account leaves the previous
    // stored text in place.
    auto storeText = [&](const char* storedKey, const char* answerKey) {
        const kit::Json value = shownValue(answer, answerKey);
        if (!value.is_null()) defaults.set(storedKey, kit::textOf(value));
    };
    // A null here is still passed on, so the key goes when the answer lacks it.
    defaults.set("nickName", shownValue(answer, "nickname"));
    storeText("money", "money");
    defaults.set("headImage", shownValue(answer, "img"));
    storeText("account", "account");
    for (const auto& [storedKey, answerKey] : {std::pair{"deliveryName", "name"},
                                               {"deliveryMobile", "mobile"},
                                               {"deliveryPhone", "phone"},
                                               {"deliveryRegion", "region"},
                                               {"deliveryAddress", "address"}})
        defaults.set(storedKey, shownValue(answer, answerKey));
    defaults.synchronize();
}

void UserProfile::storeNickName(const std::string& nickName) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("nickName", nickName);
    // Failure is always told here, while the profile refresh uses the store's default.
    defaults.synchronize(kit::UserDefaults::FailureTelling::always);
}

void UserProfile::storeFreezeMoney(const kit::Json& answer) {
    const kit::Json total = shownValue(answer, "total_money");
    auto& defaults = kit::UserDefaults::standard();
    // Stored as text either way, with "0" standing in for a missing total.
    defaults.set("freezeMoney", total.is_null() ? "0" : kit::textOf(total));
    defaults.synchronize();
}

std::string UserProfile::nickName() { return kit::UserDefaults::standard().string("nickName"); }

std::string UserProfile::headImage() { return kit::UserDefaults::standard().string("headImage"); }

std::string UserProfile::money() { return kit::UserDefaults::standard().string("money"); }

std::string UserProfile::freezeMoney() {
    const auto& defaults = kit::UserDefaults::standard();
    // has() separates a missing key, which reads "0", from a stored empty text, which is returned
    // as it is.
    return defaults.has("freezeMoney") ? defaults.string("freezeMoney") : "0";
}

std::string UserProfile::account() { return kit::UserDefaults::standard().string("account"); }

UserProfile::DeliveryAddress UserProfile::deliveryAddress() {
    const auto& defaults = kit::UserDefaults::standard();
    const auto stored = [&defaults](const char* key) {
        const std::string text = defaults.string(key);
        // A stored "<null>" or a text of spaces reads as empty, like a missing key.
        return isBlankString(std::string_view(text)) ? std::string() : text;
    };
    return {stored("deliveryName"), stored("deliveryMobile"), stored("deliveryPhone"), stored("deliveryRegion"),
            stored("deliveryAddress")};
}
