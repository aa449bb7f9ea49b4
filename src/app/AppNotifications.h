#pragma once

// Notifications that the top of the application posts and observes.
struct AppNotifications {
    // Full mode was configured: the tab shell shows the first-launch guide (once per installation).
    static constexpr const char* showGuidePageNotification = "showGuidePageNotification";
};
