#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Application.h"

#include <string>

// The application's side of push notifications: keeps the device token that the sign-in
// requests send (`apnsToken`) and clears the icon badge.
class PushRegistration {
public:
    static void didRegister(kit::Application& application, const std::string& deviceToken);
    static void didFail(const std::string& error);
    static void didReceive(kit::Application& application, const kit::Json& payload);
    // The token as lowercase hexadecimal digits: "<", ">" and spaces removed.
    static std::string tokenText(const std::string& deviceToken);
};
