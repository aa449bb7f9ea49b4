#include "net/DebugReport.h"

#include "net/SecretRedaction.h"
#include "net/SignedRequest.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/foundation/Utf8Bytes.h"

#include <atomic>

namespace {

std::atomic<bool> reportInFlight{false};

// What of the body goes to the shop: no token the client holds, no secret-named value, and
// only so much of it.
std::string reportText(const std::string& body) {
    const auto& defaults = kit::UserDefaults::standard();
    std::string redacted = redactSecrets(body, {defaults.string("userToken"), defaults.string("apnsToken")});
    return std::string(kit::utf8Prefix(redacted, DebugReport::kReportLimit));
}

}  // namespace

bool DebugReport::isInFlight() { return reportInFlight.load(); }

void DebugReport::reportUnreadableAnswer(const kit::JsonError& error) {
    kit::log("unreadable answer: status {}, {} bytes", error.status, error.bodyText.size());
    if (reportInFlight.exchange(true)) return;  // one test-and-set: only one report in flight

    // A body that is not UTF-8 has no text: the report is then an empty object, signed as "(null)".
    kit::Json body = kit::Json::object();
    if (error.bodyIsUtf8) body["debug"] = reportText(error.bodyText);
    SignedRequest::send(endpoints::DEBUG, {.body = body}, [](const Answer& answer) {
        if (const kit::Json* json = answer.json())
            kit::logLine("debug report answered with " + kit::describeValue(*json));
        reportInFlight = false;
    });
}
