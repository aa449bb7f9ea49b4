/*
 * Starts the app and handles its lifecycle. It builds the tabbed window and styles it, watches
 * network reachability and failed storage writes, and wires a ServerSync whose dialogs, links and
 * exit go through hooks made here. At launch, configuration, notices and updates are requested at
 * once when an encryption algorithm is already stored; otherwise the cipher is asked for first.
 * Returning to the foreground repeats the notice and update checks and refreshes configuration on
 * a new day. URL and remote-notification callbacks are handed straight to ReturnAddressRouter and
 * PushRegistration.
 */
#include "app/AppDelegate.h"

#include "app/PushRegistration.h"
#include "app/ReturnAddressRouter.h"
#include "app/guide/FirstLaunchGuide.h"
#include "net/AppIdentity.h"
#include "net/NetNotifications.h"
#include "net/TYDeviceInfoCenter.h"
#include "net/TYNetworkType.h"
#include "session/Cart.h"
#include "session/SignedInUser.h"
#include "ui/CustomDialogView.h"
#include "ui/YJAlertView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AnalyticsService.h"
#include "kit/services/PushService.h"
#include "kit/services/ShareService.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"

#include <string>
#include <vector>

bool AppDelegate::didFinishLaunching(kit::Application& application, const kit::Json& launchOptions) {
    // Runs first, so the session is restored before any tab screen is created.
    SignedInUser::restoreAtLaunch();
    window = kit::Window::create();
    window->setBackgroundColor(kit::Color::white());
    setupViewControllers();
    // Both success overlays take the tab controller, so they can only be made after
    // setupViewControllers has created it.
    purchaseSuccess_ = std::make_unique<PurchaseSuccessOverTabs>(mainTabBarController);
    topUpSuccess_ = std::make_unique<TopUpSuccessOverTabs>(mainTabBarController);
    window->setRootViewController(viewController);
    window->makeKeyAndVisible();
    // customizeInterface walks the tab controller's stacks, so it must run after
    // setupViewControllers.
    customizeInterface();
    application.setStatusBarStyle(kit::Application::StatusBarStyle::LightContent);
    monitorReachability();
    tellStoreFailures();

    // The hooks capture the application by reference. The AgainGetCipher observation is kept in a
    // member so it lasts as long as the delegate.
    serverSync_ = ServerSync::create(serverSyncHooks(application));
    againGetCipherObservation_ = kit::NotificationCenter::defaultCenter().observe(
        NetNotifications::AgainGetCipher, [this](const kit::Json&) { handleAgainGetCipher(); });
    // A stored algorithm name marks a cipher fetched earlier; with it, the three requests go out
    // together.
    if (kit::UserDefaults::standard().has("EncryptionAlgorithm")) {
        requestConfig();
        requestNotice();
        requestUpdate();
    } else {
        requestCipher();  // its first successful answers start the other three
    }

    startOutsideServices(launchOptions);
    registerForRemoteNotifications(application);
    // Always reports a successful launch.
    return true;
}

void AppDelegate::willEnterForeground(kit::Application&) {
    requestNotice();
    requestUpdate();
    refreshConfigIfNewDay();
}

void AppDelegate::setupViewControllers() {
    std::vector<std::shared_ptr<kit::ViewController>> stacks;
    std::vector<std::string> names;
    for (const auto& tab : MainTabBarController::table()) {
        // Each tab gets its own navigation stack around the root its table entry builds. Its name
        // goes into the parallel list at the same index.
        auto stack = kit::NavigationController::create(tab.makeRoot());
        // Every screen draws its own red bar in place of the platform's.
        stack->setNavigationBarHidden(true);
        stacks.push_back(std::move(stack));
        names.emplace_back(tabName(tab.name));
    }
    mainTabBarController = MainTabBarController::create();
    // The guide is attached before the stacks are set on the controller.
    FirstLaunchGuide::attach(*mainTabBarController);
    mainTabBarController->setViewControllers(std::move(stacks));
    mainTabBarController->setTabNames(std::move(names));
    // viewController and mainTabBarController point to the same object, which becomes the window's
    // root.
    viewController = mainTabBarController;
    customizeTabBarForController(*mainTabBarController);
}

void AppDelegate::customizeTabBarForController(kit::TabBarController& tabs) {
    tabs.tabBar()->setBackgroundColor(kit::Color::white());
    const auto& table = MainTabBarController::table();
    // Indices follow the table's order, the same order setupViewControllers used, so index i
    // styles the i-th stack.
    for (int index = 0; index < static_cast<int>(table.size()); ++index) {
        const auto& tab = table[static_cast<size_t>(index)];
        // The same image is used for both states, so every item shows one background whether
        // selected or not.
        tabs.setItemBackgroundImages(index, "tabbar_selected_background", "tabbar_selected_background");
        tabs.setItemImages(index, tab.image, tab.selectedImage);
        // The shell shows the stored cart's badge from the start.
        if (tab.name == ShopTab::cart) Cart::shared().announce();
    }
}

void AppDelegate::customizeInterface() {
    auto& look = kit::NavigationBar::appearance();
    look.backgroundImage = "navigationbar_background_tall";
    look.titleFont = kit::Font::bold(18);
    look.titleColor = kit::Color::black();
    // Bars made from now on take the look; the ones already on screen are given it here.
    for (const auto& tab : mainTabBarController->viewControllers()) {
        auto stack = std::dynamic_pointer_cast<kit::NavigationController>(tab);
        if (!stack || !stack->navigationBar()) continue;
        const auto& bar = stack->navigationBar();
        bar->setBackgroundImage(look.backgroundImage);
        bar->titleLabel()->setFont(look.titleFont);
        bar->titleLabel()->setTextColor(look.titleColor);
    }
}

// Stores the network kind under netWorkStatus: "wifi", "notnetwork", a generation name for mobile,
// or JSON null when the radio type has no description.
void AppDelegate::monitorReachability() {
    reachability_.start([](ReachabilityMonitor::Status status) {
        auto& defaults = kit::UserDefaults::standard();
        switch (status) {
            case ReachabilityMonitor::Status::wifi:
                kit::logLine("WiFi网络");
                defaults.set("netWorkStatus", "wifi");
                break;
            case ReachabilityMonitor::Status::mobile: {
                kit::logLine("无线网络");
                const auto& facts = TYDeviceInfoCenter::sharedDeviceInfo().facts();
                auto generation = TYNetworkType::statusDescripetion(TYNetworkType::statusOf(facts.radioTechnology()));
                defaults.set("netWorkStatus", generation ? kit::Json(*generation) : kit::Json(nullptr));
                break;
            }
            case ReachabilityMonitor::Status::notReachable:
                kit::logLine("无网络");
                defaults.set("netWorkStatus", "notnetwork");
                break;
            case ReachabilityMonitor::Status::unknown:
                // An unknown status leaves the stored value as it was and skips the synchronize.
                return;
        }
        defaults.synchronize();
    });
}

void AppDelegate::tellStoreFailures() {
    storeFailureObservation_ = kit::NotificationCenter::defaultCenter().observe(
        kit::UserDefaults::didFailToWriteNotification, [this](const kit::Json&) {
            // One on screen at a time: writes that fail together are told once.
            if (auto shown = storeFailureToast_.lock(); shown && shown->superview()) return;
            // The toast is held weakly, so once it leaves its superview or is freed, the next
            // failure can show a new one.
            auto toast = YJAlertView::create("存储空间不足，未能保存");
            storeFailureToast_ = toast;
            window->addSubview(toast);
        });
}

void AppDelegate::startOutsideServices(const kit::Json& launchOptions) {
    // One app key serves sharing, analytics and push.
    std::string key(AppIdentity::servicesKey);
    auto& share = kit::ShareService::shared();
    share.setAppKey(key);
    share.openLog(true);
    auto& analytics = kit::AnalyticsService::shared();
    analytics.startWithAppKey(key, 1, "App Store");
    analytics.setAppVersion(std::string(AppIdentity::shortVersion));
    kit::PushService::shared().startWithAppKey(key, launchOptions);
}

void AppDelegate::registerForRemoteNotifications(kit::Application& application) {
    application.registerForRemoteNotifications({
        {"types", {"badge", "sound", "alert"}},
        {"categories",
         {{{"identifier", "category1"},
           {"actions",
            {{{"identifier", "action1_identifier"}, {"title", "Accept"}},
             {{"identifier", "action2_identifier"}, {"title", "Reject"}}}}}}},
    });
}

ServerSync::Hooks AppDelegate::serverSyncHooks(kit::Application& application) {
    ServerSync::Hooks hooks;
    hooks.showDialog = [](const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                          std::function<void(int)> closed) {
        // One dialog per window: a notice and an update arriving together show only the first.
        CustomDialogView::create(title, message, buttons)->showWithCompletion(std::move(closed));
    };
    // Captures the application by reference, so the application must outlive serverSync_.
    hooks.openURL = [&application](const std::string& address) { application.openOutsideURL(address); };
    // An orderly end: the loop stops, the store is flushed on the way out, status 0.
    hooks.terminate = [] { kit::RunLoop::main().stop(); };
    return hooks;
}

bool AppDelegate::openURL(kit::Application&, const std::string& url, const std::string&) {
    // Reports whatever the router returns about handling the URL.
    return ReturnAddressRouter::openURL(url);
}

void AppDelegate::didRegisterForRemoteNotifications(kit::Application& application, const std::string& deviceToken) {
    PushRegistration::didRegister(application, deviceToken);
}

void AppDelegate::didFailToRegisterForRemoteNotifications(kit::Application&, const std::string& error) {
    PushRegistration::didFail(error);
}

void AppDelegate::didReceiveRemoteNotification(kit::Application& application, const kit::Json& payload) {
    PushRegistration::didReceive(application, payload);
}
