#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"

namespace kit {

// Named notifications delivered synchronously, on the main thread, to every observer
// registered when the post starts. Observers may end their own or other observations while a
// notification is delivered; an ended observation receives nothing more.
class NotificationCenter {
public:
    using Handler = std::function<void(const Json& object)>;

    NotificationCenter();
    static NotificationCenter& defaultCenter();

    [[nodiscard]] Observation observe(std::string name, Handler handler);
    void post(const std::string& name, const Json& object = nullptr);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        Handler handler;
        bool active = true;
    };
    using Registry = std::map<std::string, std::vector<std::shared_ptr<Observer>>, std::less<>>;

    std::shared_ptr<Registry> registry_;
};

}  // namespace kit
