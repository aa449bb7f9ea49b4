#pragma once

#include "kit/net/JsonResult.h"

// Reports answers the client could not read as JSON to the server's DEBUG endpoint, one report
// at a time: an unreadable answer that arrives while a report is in flight is only logged.
class DebugReport {
public:
    DebugReport() = delete;

    static void reportUnreadableAnswer(const kit::JsonError& error);
    static bool isInFlight();
};
