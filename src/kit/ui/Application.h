#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Json.h"
#include "kit/ui/ApplicationDelegate.h"

namespace kit {

class Window;

// The running application: its delegate and life-cycle events, the key window, addresses it
// opens outside itself, and remote-notification registration. One per process.
class Application {
public:
    enum class StatusBarStyle { Default, LightContent };

    static Application& shared();

    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }

    // Life-cycle events, as the platform delivers them.
    bool launch(const Json& launchOptions = nullptr);
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }
    // An inbound address (from another application); answers what the delegate answered.
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication = {});
    void receiveRemoteNotification(const Json& payload);

    // Asks the platform to open an address outside the application. Nothing leaves the
    // process: the address is logged and kept for the automation console and tests.
    bool openOutsideURL(const std::string& url);
    const std::vector<std::string>& outsideURLs() const { return outsideURLs_; }

    // Registration for remote notifications: the settings (types, categories) are kept and
    // the device token is handed to the delegate on the run loop.
    void registerForRemoteNotifications(const Json& settings = nullptr);
    const Json& remoteNotificationSettings() const { return notificationSettings_; }
    bool isRegisteredForRemoteNotifications() const { return registered_; }
    void setDeviceToken(std::string token) { deviceToken_ = std::move(token); }

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }
    int iconBadgeNumber() const { return badgeNumber_; }
    void setIconBadgeNumber(int number) { badgeNumber_ = number; }

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

    // Back to the state of a fresh process (for tests).
    void reset();

private:
    std::shared_ptr<ApplicationDelegate> delegate_;
    std::weak_ptr<Window> keyWindow_;
    std::vector<std::string> outsideURLs_;
    Json notificationSettings_;
    std::string deviceToken_ = "5f2b0e1c9a7d4e3f8b6a1c0d2e4f6a8b5f2b0e1c9a7d4e3f8b6a1c0d2e4f6a8b";
    bool registered_ = false;
    bool background_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    int badgeNumber_ = 0;
};

}  // namespace kit
