#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/ui/TabBarButton.h"
#include "kit/ui/View.h"

namespace kit {

// The strip of tab items along the bottom of a tab container.
class TabBar : public View {
public:
    static constexpr double height = 49;

    explicit TabBar(Rect frame = {});

    std::string_view kind() const override { return "TabBar"; }

    const std::vector<std::shared_ptr<TabBarButton>>& items() const { return items_; }
    // Rebuilds `count` items, each reporting taps to `onTap`.
    void setItemCount(int count, const std::function<void(int)>& onTap);
    std::shared_ptr<TabBarButton> item(int index) const;
    // Where item `index` is, in `view`'s coordinates; nothing for an index without an item.
    std::optional<Rect> itemFrame(int index, const View& view) const;
    void setSelectedIndex(int index);
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<TabBarButton>> items_;
};

}  // namespace kit
