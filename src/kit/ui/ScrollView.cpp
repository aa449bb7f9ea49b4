/*
 * Scrolls by moving the bounds origin, within limits set by content size, insets and frame.
 * userDrag plays a whole gesture: it moves the offset, past the limits only where bouncing is
 * allowed, and fires the drag callbacks. It then starts the header or footer if pulled far enough,
 * and finally settles within the limits or on a page. Header and footer are subviews placed
 * outside the content; placeAccessories positions them after content size changes, control swaps
 * and layout. Each origin change reaches contentAreaChanged before onScroll.
 */
#include "kit/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "kit/ui/RefreshControl.h"

namespace kit {

ScrollView::ScrollView(Rect frame) : View(frame) { setClipsToBounds(true); }

std::shared_ptr<ScrollView> ScrollView::create(Rect frame) { return std::make_shared<ScrollView>(frame); }

void ScrollView::setContentSize(Size size) {
    // An equal size returns early, with no re-placement or redraw.
    if (size == contentSize_) return;
    contentSize_ = size;
    placeAccessories();
    setNeedsDisplay();
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (animated) {
        View::animate(0.3, [&] { setBoundsOrigin(offset); });
    } else {
        setBoundsOrigin(offset);
    }
}

Point ScrollView::minContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maxContentOffset() const {
    Point min = minContentOffset();
    // Never below the minimum: content 300 high in a 600-high frame gives 300 - 600 = -300, which
    // is raised to min.y.
    return {std::max(min.x, contentSize_.width + contentInset_.right - frame().width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - frame().height)};
}

Point ScrollView::clampedOffset(Point offset) const {
    Point min = minContentOffset(), max = maxContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

Point ScrollView::pagedOffset(Point offset) const {
    double w = frame().width, h = frame().height;
    if (w > 0) offset.x = std::round(offset.x / w) * w;
    // Horizontal snapping needs only a positive width, vertical also needs content taller than the
    // frame: width 320 and x 500 give 2 × 320 = 640 before clamping.
    if (h > 0 && contentSize_.height > h) offset.y = std::round(offset.y / h) * h;
    return clampedOffset(offset);
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
    Point offset = contentOffset();
    Rect view = bounds();
    // When the rect is larger than the view, its top or left edge wins.
    if (rect.minY() < view.minY())
        offset.y = rect.minY();
    else if (rect.maxY() > view.maxY())
        offset.y = rect.maxY() - view.height;
    if (rect.minX() < view.minX())
        offset.x = rect.minX();
    else if (rect.maxX() > view.maxX())
        offset.x = rect.maxX() - view.width;
    setContentOffset(clampedOffset(offset), animated);
}

void ScrollView::userDrag(Point fingerDelta) {
    if (!scrollEnabled_) return;
    // Keeps this view alive while the callbacks run.
    auto keep = shared_from_this();
    dragging_ = true;
    if (onWillBeginDragging) onWillBeginDragging(*this);
    Point offset = contentOffset();
    offset.x -= fingerDelta.x;
    offset.y -= fingerDelta.y;
    // A list with a refresh header always bounces vertically, so a pull reaches the header
    // however short the list is.
    bool canBounceVertically = bounces_ && (alwaysBounceVertical_ || header_ || contentSize_.height > frame().height);
    // Horizontal bounce needs content wider than the frame; there is no always-bounce option for
    // it.
    bool canBounceHorizontally = bounces_ && contentSize_.width > frame().width;
    Point clamped = clampedOffset(offset);
    // An axis that can't bounce stops at the limits during the drag itself.
    if (!canBounceVertically) offset.y = clamped.y;
    if (!canBounceHorizontally) offset.x = clamped.x;
    setBoundsOrigin(offset);
    // isDragging is true for onWillBeginDragging and for the onScroll caused by the move, and
    // false by onDidEndDragging.
    dragging_ = false;
    if (onDidEndDragging) onDidEndDragging(*this);

    // A pull beyond the edges starts the refresh controls before the content settles.
    if (header_ && !header_->isRefreshing() && contentOffset().y <= minContentOffset().y - header_->frame().height)
        header_->beginRefreshing();
    else if (footer_ && !footer_->isRefreshing() && !footer_->isHidden() &&
             contentOffset().y >= maxContentOffset().y + footer_->frame().height)
        footer_->beginRefreshing();

    // Settles after the refresh check, so the limits include any room just reserved: a 54-high
    // header pulled to -60 starts (-60 ≤ -54), the minimum becomes -54, and the offset settles at
    // -54.
    setBoundsOrigin(paging_ ? pagedOffset(contentOffset()) : clampedOffset(contentOffset()));
    if (onDidEndDecelerating) onDidEndDecelerating(*this);
}

void ScrollView::setRefreshHeader(std::shared_ptr<RefreshControl> header) {
    replaceSubview(header_, std::move(header));
    placeAccessories();
}

void ScrollView::setLoadMoreFooter(std::shared_ptr<RefreshControl> footer) {
    replaceSubview(footer_, std::move(footer));
    placeAccessories();
}

void ScrollView::placeAccessories() {
    double w = frame().width;
    if (header_) {
        double h = header_->frame().height;
        // The header sits just above content y 0, full width, keeping its own height.
        header_->setFrame({0, -h, w, h});
    }
    if (footer_) {
        // The footer starts at the bottom edge of the content.
        footer_->setFrame({0, contentSize_.height, w, footer_->frame().height});
        // userDrag skips a hidden footer, so with no rows a pull never starts it.
        footer_->setHidden(!hasRows());
    }
}

void ScrollView::boundsOriginChanged() {
    // Subclasses lay out first, so onScroll sees the updated content.
    contentAreaChanged();
    if (onScroll) onScroll(*this);
}

void ScrollView::layoutSubviews() {
    placeAccessories();
    contentAreaChanged();
}

}  // namespace kit
