#pragma once

#include <functional>
#include <memory>

#include "kit/ui/RefreshControl.h"

namespace kit {

// Pull-up-to-load-more footer below the content: pulling past the end starts its action; the
// list calls endRefreshing() when the next page has arrived.
struct LoadMoreFooter {
    static constexpr double height = 44;
    static constexpr RefreshControl::Settings settings{"LoadMoreFooter", RefreshControl::Edge::Bottom, height,
                                                       "上拉加载更多", "正在加载..."};

    static std::shared_ptr<RefreshControl> create(std::function<void()> action) {
        return RefreshControl::create(settings, std::move(action));
    }
};

}  // namespace kit
