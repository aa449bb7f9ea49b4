#include "app/MainTabBarController.h"

#include "app/AppNotifications.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

std::shared_ptr<MainTabBarController> MainTabBarController::create() {
    return std::make_shared<MainTabBarController>();
}

void MainTabBarController::loadView() {
    kit::TabBarController::loadView();
    guideObservation_ = kit::NotificationCenter::defaultCenter().observe(AppNotifications::showGuidePageNotification,
                                                                         [this](const kit::Json&) {
                                                                             if (showGuidePage) showGuidePage();
                                                                         });

    const auto& screen = kit::Screen::main();
    lineView_ = kit::View::create({0, screen.height() - barHeight, screen.width(), 1});
    lineView_->setBackgroundColor(kit::Color::rgb(224, 224, 224));
    lineView_->setHidden(isTabBarHidden());
    view()->addSubview(lineView_);
    // The line goes with the bar: it is never visible without it.
    willSetTabBarHidden = kit::weakAction(lineView_, &kit::View::setHidden);
}
