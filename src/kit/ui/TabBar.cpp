/*
 * Builds a row of tab buttons shared evenly across its width. setItemCount throws away all the
 * buttons and builds new ones, giving each the same tap callback, which receives that button's own
 * index. setSelectedIndex marks only the button whose index matches.
 */
#include "kit/ui/TabBar.h"

#include <string>

namespace kit {

TabBar::TabBar(Rect frame) : View(frame) { setBackgroundColor(Color::white()); }

void TabBar::setItemCount(int count, const std::function<void(int)>& onTap) {
    for (auto& item : items_) item->removeFromSuperview();
    items_.clear();
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<TabBarButton>(i, Rect{});
        item->setIdentifier("tab-" + std::to_string(i));  // its pictures change with the selection
        item->onTap = onTap;
        items_.push_back(item);
        addSubview(item);
    }
    // Lays out at once, so new items get frames without waiting for a layout pass.
    layoutSubviews();
}

std::shared_ptr<TabBarButton> TabBar::item(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(index)];
}

std::optional<Rect> TabBar::itemFrame(int index, const View& view) const {
    const auto found = item(index);
    if (!found) return std::nullopt;
    // Converts from the item's own bounds into the space of the given view.
    return found->convertRect(found->bounds(), &view);
}

void TabBar::setSelectedIndex(int index) {
    for (auto& item : items_) item->setSelected(item->index() == index);
}

void TabBar::layoutSubviews() {
    if (items_.empty()) return;
    // A width of 375 with 5 items gives 75 points each.
    double w = frame().width / static_cast<double>(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->setFrame({w * static_cast<double>(i), 0, w, frame().height});
}

}  // namespace kit
