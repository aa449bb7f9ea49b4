#include "net/DebugReport.h"

#include "net/SignedRequest.h"

#include "kit/foundation/Log.h"

#include <atomic>

namespace {

std::atomic<bool> reportInFlight{false};

}  // namespace

bool DebugReport::isInFlight() { return reportInFlight.load(); }

void DebugReport::reportUnreadableAnswer(const kit::JsonError& error) {
    kit::logLine(error.bodyIsUtf8 ? error.bodyText : "(null)");
    if (reportInFlight.exchange(true)) return;  // one test-and-set: only one report in flight

    // A body that is not UTF-8 has no text: the report is then an empty object, signed as "(null)".
    kit::Json body = kit::Json::object();
    if (error.bodyIsUtf8) body["debug"] = error.bodyText;
    SignedRequest::send(endpoints::DEBUG, {.body = body}, [](const Answer& answer) {
        if (const kit::Json* json = answer.json()) kit::logLine(kit::textOf(*json));
        reportInFlight = false;
    });
}
