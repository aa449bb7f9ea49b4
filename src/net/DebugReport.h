#pragma once

#include "kit/net/JsonResult.h"

#include <cstddef>

// Reports answers the client could not read as JSON to the server's DEBUG endpoint, one report
// at a time: an unreadable answer that arrives while a report is in flight is only logged.
// The report carries the start of the body (at most kReportLimit bytes) with its secrets struck;
// the log notes the answer's status and size, never its body.
class DebugReport {
public:
    static constexpr size_t kReportLimit = 2048;

    DebugReport() = delete;

    static void reportUnreadableAnswer(const kit::JsonError& error);
    static bool isInFlight();
};
