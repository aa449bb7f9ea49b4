#pragma once

#include "kit/ui/Geometry.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/ViewController.h"

#include <functional>
#include <optional>
#include <string_view>

// The shop's tabs by what they show. Only the tab shell knows their order and pictures: it names
// each tab with tabName, and a screen selects a tab, or finds its item, by that name.
enum class ShopTab { home, allProducts, latestAnnounced, cart, userCenter };

std::string_view tabName(ShopTab tab);

// The index of `tab` among `tabs`; -1 when they have no such tab.
int tabIndex(const kit::TabBarController& tabs, ShopTab tab);

// Selects `tab` (nothing when `tabs` have no such tab).
void selectTab(kit::TabBarController& tabs, ShopTab tab);

// Where the item of `tab` is in the bar of the tabs that show `screen`, in the coordinates of
// `screen`'s view; nothing outside tabs that have it.
std::optional<kit::Rect> tabItemFrame(kit::ViewController& screen, ShopTab tab);

// Whether a screen on the stack of one of `tabs` passes `test`: a screen left (popped, even when
// still held) is on none.
bool anyScreenOnStacks(const kit::TabBarController& tabs, const std::function<bool(const kit::ViewController&)>& test);
