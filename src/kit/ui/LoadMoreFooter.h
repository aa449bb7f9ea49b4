#pragma once

#include <functional>
#include <memory>

#include "kit/ui/RefreshControl.h"

namespace kit {

// Pull-up-to-load-more footer below the content: pulling past the end starts its action; the
// list calls endRefreshing() when the next page has arrived.
class LoadMoreFooter : public RefreshControl {
public:
    static constexpr double height = 44;

    explicit LoadMoreFooter(std::function<void()> action);
    static std::shared_ptr<LoadMoreFooter> create(std::function<void()> action);

    std::string_view kind() const override { return "LoadMoreFooter"; }

protected:
    std::string textFor(State state) const override;
    void reserveRoom(ScrollView& scrollView, double sign) override;
};

}  // namespace kit
