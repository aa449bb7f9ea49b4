#pragma once

// Notifications that the user centre's screens post and observe.
struct UserCenterNotifications {
    // A bask post was published: the wins list reloads its first page.
    static constexpr const char* refreshLuckyRecord = "refreshLuckyRecord";
};
