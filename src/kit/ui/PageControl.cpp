/*
 * Holds a page count, a current page and two dot colours; each setter stores its value and asks
 * for a redraw, and the current page is re-clamped whenever either number changes.
 */
#include "kit/ui/PageControl.h"

#include <algorithm>

namespace kit {

PageControl::PageControl(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

std::shared_ptr<PageControl> PageControl::create(Rect frame) { return std::make_shared<PageControl>(frame); }

void PageControl::setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    // Re-clamps against the new count: going from 5 pages to 2 moves page 4 to page 1, and 0 or 1
    // pages make it 0.
    setCurrentPage(current_);
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) { redrawWith(current_, std::clamp(page, 0, std::max(0, pages_ - 1))); }

void PageControl::setIndicatorColors(Color dots, Color current) {
    dotColor_ = dots;
    currentDotColor_ = current;
    setNeedsDisplay();
}

}  // namespace kit
