/*
 * The footer is a refresh control on the bottom edge whose idle text changes to a loading text
 * while it refreshes. reserveRoom() grows or shrinks the scroll view's bottom inset by the
 * footer's height.
 */
#include "kit/ui/LoadMoreFooter.h"

#include "kit/ui/ScrollView.h"

namespace kit {

LoadMoreFooter::LoadMoreFooter(std::function<void()> action) : RefreshControl({0, 0, 0, height}, std::move(action)) {
    stateLabel()->setText(textFor(State::Idle));
}

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::create(std::function<void()> action) {
    return std::make_shared<LoadMoreFooter>(std::move(action));
}

std::string LoadMoreFooter::textFor(State state) const {
    return state == State::Refreshing ? "正在加载..." : "上拉加载更多";
}

void LoadMoreFooter::reserveRoom(ScrollView& scrollView, double sign) {
    EdgeInsets inset = scrollView.contentInset();
    // A sign of +1 adds the footer height of 44 to the bottom inset, and -1 takes it back.
    inset.bottom += sign * height;
    scrollView.setContentInset(inset);
}

}  // namespace kit
