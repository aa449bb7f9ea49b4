#pragma once

// Notifications about the session's state: the cart and the signed-in user.
struct SessionNotifications {
    // A product record to put in the cart (object the record); the cart merges every one.
    static constexpr const char* addShopCartDispose = "addShopCartDispose";
    // The stored cart changed, or its observers are asked to show it as it is.
    static constexpr const char* changeItemBadge = "changeItemBadge";
    // The signed-in user's coins changed on the server: whoever shows them asks again.
    static constexpr const char* GetUserInfoNotification = "GetUserInfoNotification";
};
