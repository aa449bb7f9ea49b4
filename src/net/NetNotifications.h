#pragma once

// Notifications that the request layer posts.
struct NetNotifications {
    // The server refused a request's signature: the day's cipher is fetched again.
    static constexpr const char* AgainGetCipher = "AgainGetCipher";
};
