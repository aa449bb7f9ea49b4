#pragma once

#include <functional>
#include <memory>

#include "kit/ui/RefreshControl.h"

namespace kit {

// Pull-down-to-refresh header: pulling the content down past it, or beginRefreshing(), starts
// its action; the list calls endRefreshing() when its answer has arrived.
struct RefreshHeader {
    static constexpr double height = 54;
    static constexpr RefreshControl::Settings settings{"RefreshHeader", RefreshControl::Edge::Top, height, "下拉刷新",
                                                       "正在刷新..."};

    static std::shared_ptr<RefreshControl> create(std::function<void()> action) {
        return RefreshControl::create(settings, std::move(action));
    }
};

}  // namespace kit
