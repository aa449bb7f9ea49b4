#pragma once

#include <functional>
#include <memory>

#include "kit/ui/RefreshControl.h"

namespace kit {

// Pull-down-to-refresh header: pulling the content down past it, or beginRefreshing(), starts
// its action; the list calls endRefreshing() when its answer has arrived.
class RefreshHeader : public RefreshControl {
public:
    static constexpr double height = 54;

    explicit RefreshHeader(std::function<void()> action);
    static std::shared_ptr<RefreshHeader> create(std::function<void()> action);

    std::string_view kind() const override { return "RefreshHeader"; }

protected:
    std::string textFor(State state) const override;
    void reserveRoom(ScrollView& scrollView, double sign) override;
};

}  // namespace kit
