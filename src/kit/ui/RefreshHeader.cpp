/*
 * Gives a header its fixed height and its idle and refreshing texts. reserveRoom changes only the
 * top inset, and when adding room it scrolls so the content sits just below the header.
 */
#include "kit/ui/RefreshHeader.h"

#include "kit/ui/ScrollView.h"

namespace kit {

RefreshHeader::RefreshHeader(std::function<void()> action)
    : RefreshControl({0, -height, 0, height}, std::move(action)) {
    stateLabel()->setText(textFor(State::Idle));
}

std::shared_ptr<RefreshHeader> RefreshHeader::create(std::function<void()> action) {
    return std::make_shared<RefreshHeader>(std::move(action));
}

std::string RefreshHeader::textFor(State state) const {
    return state == State::Refreshing ? "正在刷新..." : "下拉刷新";
}

void RefreshHeader::reserveRoom(ScrollView& scrollView, double sign) {
    EdgeInsets inset = scrollView.contentInset();
    inset.top += sign * height;
    scrollView.setContentInset(inset);
    if (sign > 0) scrollView.setContentOffset({scrollView.contentOffset().x, -inset.top});
}

}  // namespace kit
