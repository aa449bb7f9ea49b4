#pragma once

// Notifications that the cart, payment and record screens post and observe.
struct ShopNotifications {
    // A purchase was paid (object: PurchaseSucceeded::notice, the message to show and the order it
    // settles): the success dialog of the payment screen that handed that order over.
    static constexpr const char* PaySucceedNotification = "PaySucceedNotification";
    // A top-up was paid: the top-up screen's success dialog.
    static constexpr const char* topUpSucceedShow = "topUpSucceedShow";
    // A purchase went through: the all-products list reloads.
    static constexpr const char* UpdateAllCommodityList = "UpdateAllCommodityList";
};
