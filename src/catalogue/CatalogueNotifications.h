#pragma once

// Notifications that the catalogue screens post and observe.
struct CatalogueNotifications {
    // An announcement tile's countdown ended (object "0", "1" or "2"), or a new cipher came
    // ("again"): the home screen reloads.
    static constexpr const char* refreshMainPulishCell = "refreshMainPulishCell";
    // A latest-announced tile's countdown ended (object the tile index as text).
    static constexpr const char* refreshPublishList = "refreshPublishList";
};
