#pragma once

#include <functional>
#include <memory>

#include "kit/ui/View.h"

namespace kit {

class RefreshControl;

// A view that shows a window onto a larger content: the content offset is the bounds origin.
// Users move it by dragging (userDrag); programs with setContentOffset. A released drag
// settles inside the content (on a page boundary when paging), after it may have started the
// attached refresh header (pulled down past it) or load-more footer (pulled up past the end).
// A scroll view with a refresh header bounces vertically whatever its content's height. The
// footer hides while there are no rows to load more of.
class ScrollView : public View {
public:
    explicit ScrollView(Rect frame = {});
    static std::shared_ptr<ScrollView> create(Rect frame = {});

    std::string_view kind() const override { return "ScrollView"; }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return boundsOrigin(); }
    // Animated offsets move over 0.3 seconds of the run-loop clock (the final offset is set
    // at once; the scroll callbacks run at once).
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets inset) { redrawWith(contentInset_, inset); }
    // The smallest and largest offsets a released drag settles between.
    Point minContentOffset() const;
    Point maxContentOffset() const;
    // `offset` brought within those.
    Point clampedOffset(Point offset) const;
    // Scrolls the least needed to show `rect` (content coordinates).
    void scrollRectToVisible(Rect rect, bool animated = false);

    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool paging) { paging_ = paging; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool isDragging() const { return dragging_; }

    // Scroll callbacks (any may be empty).
    std::function<void(ScrollView&)> onScroll;
    std::function<void(ScrollView&)> onWillBeginDragging;
    std::function<void(ScrollView&)> onDidEndDragging;
    std::function<void(ScrollView&)> onDidEndDecelerating;

    // A whole drag gesture: the finger moves by `fingerDelta` (content follows it, so a
    // finger moving up by 100 raises the offset by 100), then lifts.
    void userDrag(Point fingerDelta);

    // Pull-to-refresh and load-more controls, shown above and below the content.
    void setRefreshHeader(std::shared_ptr<RefreshControl> header);
    const std::shared_ptr<RefreshControl>& refreshHeader() const { return header_; }
    void setLoadMoreFooter(std::shared_ptr<RefreshControl> footer);
    const std::shared_ptr<RefreshControl>& loadMoreFooter() const { return footer_; }

protected:
    void boundsOriginChanged() override;
    void layoutSubviews() override;
    // Subclasses lay out what the new offset or size shows.
    virtual void contentAreaChanged() {}
    // Whether the content holds rows; a plain scroll view has them when its content has height.
    virtual bool hasRows() const { return contentSize_.height > 0; }
    // Puts the refresh header above the content and the load-more footer below it (hidden when
    // there are no rows).
    void placeAccessories();

private:
    Point pagedOffset(Point offset) const;

    Size contentSize_;
    EdgeInsets contentInset_;
    bool paging_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool scrollEnabled_ = true;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool dragging_ = false;
    std::shared_ptr<RefreshControl> header_;
    std::shared_ptr<RefreshControl> footer_;
};

}  // namespace kit
