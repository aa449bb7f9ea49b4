/*
 * Handles the push registration results and incoming pushes. It stores a cleaned device token for
 * later requests and resets the icon badge to zero.
 */
#include "app/PushRegistration.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/PushService.h"

#include <algorithm>
#include <cctype>

// For example, "<AB cd>" becomes "abcd". Other characters are kept, lowercased.
std::string PushRegistration::tokenText(const std::string& deviceToken) {
    std::string text;
    for (char c : deviceToken) {
        if (c != '<' && c != '>' && c != ' ') text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

void PushRegistration::didRegister(kit::Application& application, const std::string& deviceToken) {
    // The push service is given the token as it arrived; only the stored copy is cleaned.
    kit::PushService::shared().registerDeviceToken(deviceToken);
    application.setIconBadgeNumber(0);
    const std::string token = tokenText(deviceToken);
    // The token identifies the device to anyone who reads the log: its length is enough.
    kit::log("token: {} characters", token.size());
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("apnsToken", token);
    defaults.synchronize();
}

void PushRegistration::didFail(const std::string& error) {
    kit::log("Failed to get token, error: {}", kit::outsideValue(error));
}

// The payload is ignored; a push only clears the badge.
void PushRegistration::didReceive(kit::Application& application, const kit::Json&) {
    application.setIconBadgeNumber(0);
}
