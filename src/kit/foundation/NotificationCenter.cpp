#include "kit/foundation/NotificationCenter.h"

#include <algorithm>

namespace kit {

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

Observation NotificationCenter::observe(std::string name, Handler handler) {
    auto observer = std::make_shared<Observer>();
    observer->handler = std::move(handler);
    (*registry_)[name].push_back(observer);
    // The observation may outlive the center (statics at exit), so it holds the registry weakly.
    std::weak_ptr<Registry> weakRegistry = registry_;
    std::weak_ptr<Observer> weakObserver = observer;
    return Observation([weakRegistry, weakObserver, name = std::move(name)] {
        auto observer = weakObserver.lock();
        if (!observer) return;
        observer->active = false;
        auto registry = weakRegistry.lock();
        if (!registry) return;
        auto found = registry->find(name);
        if (found == registry->end()) return;
        std::erase(found->second, observer);
        if (found->second.empty()) registry->erase(found);
    });
}

void NotificationCenter::post(const std::string& name, const Json& object) {
    auto found = registry_->find(name);
    if (found == registry_->end()) return;
    // A snapshot, so that observers added or removed during delivery cannot disturb the walk.
    auto observers = found->second;
    // A copy too: a handler may destroy whatever the caller's object lives in.
    const Json delivered = object;
    for (auto& observer : observers) {
        if (observer->active) observer->handler(delivered);
    }
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    auto found = registry_->find(name);
    return found == registry_->end() ? 0 : found->second.size();
}

}  // namespace kit
