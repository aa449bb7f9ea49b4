#pragma once

#include "ClientProcess.h"
#include "SandboxProcess.h"

#include <string>

// Steps of the end-to-end roads, taken through the client's automation console as a person
// would take them.
namespace ShopRoads {

// Taps what shows `what` (or "#ID"); whether something took the tap.
bool tapped(ClientProcess& client, const std::string& what);
// Taps `what` as soon as it takes the tap (a closing dialog may still cover it), for up to 10 s.
bool tapWhenReady(ClientProcess& client, const std::string& what);
// Taps the field `field` once it takes the tap and types `text` into it; whether the tap was taken.
bool typeInto(ClientProcess& client, const std::string& field, const std::string& text);
// Waits up to `seconds` until the screen shows `text`; fails with the texts on screen otherwise.
void expectShown(ClientProcess& client, const std::string& text, double seconds = 30);
// Whether the tab bar is on screen.
bool showsTabBar(ClientProcess& client);
// The sandbox's answer to the home request, signed as the client signs it.
SandboxProcess::Json homeAnswer(const SandboxProcess& sandbox);
// The sandbox's hot list (product records), in its order.
SandboxProcess::Json hotProducts(const SandboxProcess& sandbox);
// A client past the first-launch guide and the start-up notice, its home lists loaded.
void startOnHomeTab(ClientProcess& client);
// Taps `what` on the home tab, scrolling down from the top until it is on screen, pausing
// between swipes.
bool tapOnHomeList(ClientProcess& client, const std::string& what);
// Taps the product's cart button on the home tab and lets the picture fly to the cart.
bool addToCart(ClientProcess& client, const std::string& pid);
// From the cart tab: check out, sign in with the seed user that has coins (50 of them) and
// check out again, up to the payment screen with its options.
void checkOutSigningIn(ClientProcess& client);
// The same, then pay.
void checkOutSigningInAndPay(ClientProcess& client);
// Closes a payment's success dialog with "继续购物", which leads to the all-products tab.
void continueShopping(ClientProcess& client);
// From the start: the user centre tab, its header's sign-in button, signed in as `mobile`, back
// on the user centre.
void signInFromUserCentre(ClientProcess& client, const std::string& mobile);
// With the photo source choice open: the photo library, then its picture `name`.
void pickFromLibrary(ClientProcess& client, const std::string& name);
// On the sign-in screen: types the mobile number and password, signs in and closes the
// success dialog.
void signIn(ClientProcess& client, const std::string& mobile, const std::string& password = "123456");

}  // namespace ShopRoads
