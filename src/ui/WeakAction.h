#pragma once

#include <memory>
#include <utility>

// A callback for a control, timer or completion that calls a screen's member while the screen
// lives and does nothing once it is gone.
//
// With a member that takes nothing, the callback takes (and ignores) whatever the caller passes,
// so one form serves button taps, tap recognisers, refresh controls, countdown ends and failure
// completions. With a member that takes arguments, the callback passes its own on (an answer).
template <class Screen>
auto weakAction(std::weak_ptr<Screen> screen, void (Screen::*member)()) {
    return [weakScreen = std::move(screen), member](auto&&...) {
        if (auto strong = weakScreen.lock()) ((*strong).*member)();
    };
}

template <class Screen, class... Args>
auto weakAction(std::weak_ptr<Screen> screen, void (Screen::*member)(Args...)) {
    return [weakScreen = std::move(screen), member](Args... args) {
        if (auto strong = weakScreen.lock()) ((*strong).*member)(std::forward<Args>(args)...);
    };
}

template <class Screen, class Member>
auto weakAction(const std::shared_ptr<Screen>& screen, Member member) {
    return weakAction(std::weak_ptr<Screen>(screen), member);
}
