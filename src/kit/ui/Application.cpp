/*
 * Holds the single application object: forwards life-cycle and inbound events to the delegate, and
 * keeps outbound addresses and notification registration for later inspection.
 */
#include "kit/ui/Application.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Window.h"

namespace kit {

Application& Application::shared() {
    static Application application;
    return application;
}

bool Application::launch(const Json& launchOptions) {
    background_ = false;
    // The delegate is copied into a local shared pointer so it stays alive even if a callback
    // replaces it; the same holds in every forwarding method.
    auto delegate = delegate_;
    return delegate ? delegate->didFinishLaunching(*this, launchOptions) : true;
}

void Application::enterBackground() {
    // Repeated background or foreground calls are ignored, so each pair of delegate calls fires
    // once per transition.
    if (background_) return;
    background_ = true;
    if (auto delegate = delegate_) {
        delegate->willResignActive(*this);
        delegate->didEnterBackground(*this);
    }
}

void Application::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (auto delegate = delegate_) {
        delegate->willEnterForeground(*this);
        delegate->didBecomeActive(*this);
    }
}

bool Application::handleOpenURL(const std::string& url, const std::string& sourceApplication) {
    auto delegate = delegate_;
    return delegate && delegate->openURL(*this, url, sourceApplication);
}

void Application::receiveRemoteNotification(const Json& payload) {
    if (auto delegate = delegate_) delegate->didReceiveRemoteNotification(*this, payload);
}

bool Application::openOutsideURL(const std::string& url) {
    if (url.empty()) return false;
    log("open outside: {}", outsideValue(url));
    outsideURLs_.push_back(url);
    return true;
}

void Application::registerForRemoteNotifications(const Json& settings) {
    notificationSettings_ = settings;
    registered_ = true;
    // The platform answers later, never inside the call.
    RunLoop::main().post([this] {
        if (auto delegate = delegate_) delegate->didRegisterForRemoteNotifications(*this, deviceToken_);
    });
}

// Assigning a fresh Application restores every field, including the delegate, the default token
// and the recorded addresses, while the object stays the one shared() returns.
void Application::reset() { *this = Application(); }

}  // namespace kit
