#pragma once

#include <memory>

// A callback for a control, timer or completion that calls a screen's member while the screen
// lives and does nothing once it is gone. It takes (and ignores) whatever the caller passes, so
// one form serves button taps, tap recognisers, refresh controls and countdown ends.
template <class Screen>
auto weakAction(const std::shared_ptr<Screen>& screen, void (Screen::*member)()) {
    return [weakScreen = std::weak_ptr<Screen>(screen), member](auto&&...) {
        if (auto strong = weakScreen.lock()) ((*strong).*member)();
    };
}
