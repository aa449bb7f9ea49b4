#pragma once

#include <functional>
#include <memory>

namespace kit {

// Keeps one observer registered; destroying or resetting it unsubscribes. Move-only, so an
// observation held by a screen ends with the screen.
class Observation {
public:
    Observation() = default;
    Observation(Observation&&) noexcept = default;
    Observation& operator=(Observation&& other) noexcept;
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    ~Observation();

    void reset();
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    friend class NotificationCenter;
    explicit Observation(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

    std::function<void()> cancel_;
};

}  // namespace kit
