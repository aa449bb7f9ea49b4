/*
 * Listens for the top-up success notice as long as this taker lives, since the observation is its
 * member and ends with it. It acts only when the tab shell still exists and none of its stacks
 * holds a top-up screen.
 */
#include "shop/TopUpSuccessOverTabs.h"

#include "session/SessionNotifications.h"
#include "shop/ShopNotifications.h"
#include "shop/TopUpSucceeded.h"
#include "shop/TopUpViewController.h"
#include "ui/ShopTab.h"

#include "kit/foundation/NotificationCenter.h"

#include <utility>

TopUpSuccessOverTabs::TopUpSuccessOverTabs(std::weak_ptr<kit::TabBarController> tabs)
    : tabs_(std::move(tabs)),
      topUpSucceedObservation_(kit::NotificationCenter::defaultCenter().observe(
          ShopNotifications::topUpSucceedShow, [this](const kit::Json&) { topUpSucceed(); })) {}

void TopUpSuccessOverTabs::topUpSucceed() {
    const auto tabs = tabs_.lock();
    if (!tabs || anyScreenOnStacks(*tabs, [](const kit::ViewController& screen) {
            return dynamic_cast<const TopUpViewController*>(&screen) != nullptr;
        }))
        return;
    // The profile is asked for its coins again before the dialog shows; closing the dialog needs
    // nothing more.
    kit::NotificationCenter::defaultCenter().post(SessionNotifications::GetUserInfoNotification);
    TopUpSucceeded::show({});
}
