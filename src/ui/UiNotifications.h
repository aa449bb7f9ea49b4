#pragma once

// Notifications that the shared screen pieces post.
struct UiNotifications {
    // A countdown on the signed-in user's purchase records ended (object "1" while the record
    // names no winner yet, else "0"): the records reload.
    static constexpr const char* refreshSelfIndentPublish = "refreshSelfIndentPublish";
    // The same on another user's page, which reloads its list.
    static constexpr const char* refreshOtherIndentPublish = "refreshOtherIndentPublish";
};
