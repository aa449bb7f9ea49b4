#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kit {

// The one way to bind a control, timer, observer or completion to an object (a screen, a view)
// without keeping it alive: the callback runs `action` on the object while it lives and does
// nothing once it is gone.
//
// `action` is a member function or a callable taking the object first. Values given after it are
// bound in front of the caller's arguments (a page's ticket before its answer). When the action
// cannot take the caller's arguments it is called without them, so one form serves button taps,
// tap recognisers, refresh controls, countdown ends and completions alike.
//
//   button->onTap = kit::weakAction(weakAs<LoginViewController>(), &LoginViewController::loginButtonClick);
//   SignedRequest::send(endpoint, input, kit::weakAction(weakAs<Page>(), &Page::listArrived, ticket));
template <class Target, class Action, class... Bound>
auto weakAction(std::weak_ptr<Target> target, Action action, Bound... bound) {
    return [weakTarget = std::move(target), action = std::move(action), ... bound = std::move(bound)](auto&&... args) {
        auto strong = weakTarget.lock();
        if (!strong) return;
        if constexpr (std::is_invocable_v<const Action&, Target&, const Bound&..., decltype(args)...>)
            std::invoke(action, *strong, bound..., std::forward<decltype(args)>(args)...);
        else
            std::invoke(action, *strong, bound...);
    };
}

template <class Target, class Action, class... Bound>
auto weakAction(const std::shared_ptr<Target>& target, Action action, Bound... bound) {
    return weakAction(std::weak_ptr<Target>(target), std::move(action), std::move(bound)...);
}

}  // namespace kit
