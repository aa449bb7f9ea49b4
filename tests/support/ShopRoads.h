#pragma once

#include "ClientProcess.h"

#include <string>

// Steps of the end-to-end roads, taken through the client's automation console as a person
// would take them.
namespace ShopRoads {

// Taps what shows `what` (or "#ID"); whether something took the tap.
bool tapped(ClientProcess& client, const std::string& what);
// A client past the first-launch guide and the start-up notice, its home lists loaded.
void startOnHomeTab(ClientProcess& client);
// Taps the product's cart button on the home tab, scrolling down from the top until it is on
// screen, pausing between swipes.
bool addToCart(ClientProcess& client, const std::string& pid);
// Closes a payment's success dialog with "继续购物", which leads to the all-products tab.
void continueShopping(ClientProcess& client);
// On the sign-in screen: types the mobile number and password, signs in and closes the
// success dialog.
void signIn(ClientProcess& client, const std::string& mobile, const std::string& password = "123456");

}  // namespace ShopRoads
