#pragma once

#include <string>

#include "kit/foundation/Json.h"

namespace kit {

class Application;

// What the application tells its delegate. Every method has a do-nothing default.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(Application&, const Json& launchOptions) {
        (void)launchOptions;
        return true;
    }
    virtual void willEnterForeground(Application&) {}
    virtual void didEnterBackground(Application&) {}
    virtual void willResignActive(Application&) {}
    virtual void didBecomeActive(Application&) {}
    // An address handed to the application from outside (a return from a payment or share).
    virtual bool openURL(Application&, const std::string& url, const std::string& sourceApplication) {
        (void)url;
        (void)sourceApplication;
        return false;
    }
    virtual void didRegisterForRemoteNotifications(Application&, const std::string& deviceToken) { (void)deviceToken; }
    virtual void didFailToRegisterForRemoteNotifications(Application&, const std::string& error) { (void)error; }
    virtual void didReceiveRemoteNotification(Application&, const Json& payload) { (void)payload; }
};

}  // namespace kit
