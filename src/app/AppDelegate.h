#pragma once

#include "app/MainTabBarController.h"
#include "app/ServerSync.h"
#include "net/ReachabilityMonitor.h"
#include "shop/PurchaseSuccessOverTabs.h"
#include "shop/TopUpSuccessOverTabs.h"

#include "kit/foundation/Observation.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/Window.h"

#include <memory>
#include <string>

class YJAlertView;

// The application delegate: builds the window and the five-tab shell at launch, starts the
// background fetches, the reachability monitor and the outside services, and repeats the notice,
// update and configuration checks on every return to the foreground. It lives for the process.
class AppDelegate : public kit::ApplicationDelegate {
public:
    bool didFinishLaunching(kit::Application& application, const kit::Json& launchOptions) override;
    void willEnterForeground(kit::Application& application) override;
    bool openURL(kit::Application& application, const std::string& url, const std::string& sourceApplication) override;
    void didRegisterForRemoteNotifications(kit::Application& application, const std::string& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(kit::Application& application, const std::string& error) override;
    void didReceiveRemoteNotification(kit::Application& application, const kit::Json& payload) override;

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::ViewController> viewController;
    std::shared_ptr<MainTabBarController> mainTabBarController;
    std::string newVersionURL() const { return serverSync_ ? serverSync_->newVersionURL() : std::string(); }

    void requestCipher() { serverSync_->requestCipher(); }
    void requestConfig() { serverSync_->requestConfig(); }
    void requestNotice() { serverSync_->requestNotice(); }
    void requestUpdate() { serverSync_->requestUpdate(); }
    void refreshConfigIfNewDay() { serverSync_->refreshConfigIfNewDay(); }
    void handleAgainGetCipher() { requestCipher(); }

private:
    void setupViewControllers();
    void customizeTabBarForController(kit::TabBarController& tabs);
    void customizeInterface();
    void monitorReachability();
    // A store that cannot write (a full disk) is told to the user, once until it writes again,
    // and again at each change the user makes that it cannot keep.
    void tellStoreFailures();
    void startOutsideServices(const kit::Json& launchOptions);
    void registerForRemoteNotifications(kit::Application& application);
    ServerSync::Hooks serverSyncHooks(kit::Application& application);

    std::shared_ptr<ServerSync> serverSync_;
    // A purchase's success that comes while no payment screen is open still shows.
    std::unique_ptr<PurchaseSuccessOverTabs> purchaseSuccess_;
    // So does a top-up's while no top-up screen is open.
    std::unique_ptr<TopUpSuccessOverTabs> topUpSuccess_;
    ReachabilityMonitor reachability_;
    kit::Observation againGetCipherObservation_;
    kit::Observation storeFailureObservation_;
    std::weak_ptr<YJAlertView> storeFailureToast_;
};
