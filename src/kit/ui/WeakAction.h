#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kit {

namespace detail {

// A bound value as the action receives it: as is, or, for a weak pointer, the object it points to
// while it lives.
template <class Value>
struct Held {
    const Value& value;
    bool alive() const { return true; }
    const Value& get() const { return value; }
};

template <class Object>
struct Held<std::weak_ptr<Object>> {
    std::shared_ptr<Object> locked;
    explicit Held(const std::weak_ptr<Object>& weak) : locked(weak.lock()) {}
    bool alive() const { return locked != nullptr; }
    Object& get() const { return *locked; }
};

template <class Value>
Held(const Value&) -> Held<Value>;

}  // namespace detail

// The one way to bind a control, timer, observer or completion to an object (a screen, a view)
// without keeping it alive: the callback runs `action` on the object while it lives and does
// nothing once it is gone.
//
// `action` is a member function or a callable taking the object first. Values given after it are
// bound in front of the caller's arguments (a page's ticket before its answer); a bound weak
// pointer is passed as the object it points to, and nothing runs once that object is gone either.
// When the action cannot take the caller's arguments it is called without them, so one form
// serves button taps, tap recognisers, refresh controls, countdown ends and completions alike.
//
//   button->onTap = kit::weakAction(weakAs<LoginViewController>(), &LoginViewController::loginButtonClick);
//   SignedRequest::send(endpoint, input, kit::weakAction(weakAs<Page>(), &Page::listArrived, ticket));
template <class Target, class Action, class... Bound>
auto weakAction(std::weak_ptr<Target> target, Action action, Bound... bound) {
    return [weakTarget = std::move(target), action = std::move(action), ... bound = std::move(bound)](auto&&... args) {
        auto strong = weakTarget.lock();
        if (!strong) return;
        std::apply(
            [&](const auto&... held) {
                if (!(held.alive() && ...)) return;
                if constexpr (std::is_invocable_v<const Action&, Target&, decltype(held.get())..., decltype(args)...>)
                    std::invoke(action, *strong, held.get()..., std::forward<decltype(args)>(args)...);
                else
                    std::invoke(action, *strong, held.get()...);
            },
            std::tuple{detail::Held(bound)...});
    };
}

template <class Target, class Action, class... Bound>
auto weakAction(const std::shared_ptr<Target>& target, Action action, Bound... bound) {
    return weakAction(std::weak_ptr<Target>(target), std::move(action), std::move(bound)...);
}

}  // namespace kit
