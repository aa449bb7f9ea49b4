#pragma once

#include "kit/ui/ScrollView.h"

#include <functional>

// Refreshes `list` after something changed (a new category, a purchase, a countdown's end). A
// refresh already spinning may have been asked before the change, so it is not joined: `askAgain`
// sends a new request at once. Otherwise the list's header begins refreshing and asks through its
// own action.
void refreshAfterChange(kit::ScrollView& list, const std::function<void()>& askAgain);
