/*
 * Declares a dot row that takes no touches. Its current page stays within 0 to numberOfPages minus
 * 1, or 0 when there are no pages, because both setters clamp it. Each change goes through
 * redrawWith or setNeedsDisplay, so it gets drawn.
 */
#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {

// A row of page dots.
class PageControl : public View {
public:
    explicit PageControl(Rect frame = {});
    static std::shared_ptr<PageControl> create(Rect frame = {});

    std::string_view kind() const override { return "PageControl"; }

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    // Clamped to the pages there are.
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { redrawWith(hidesForSinglePage_, hides); }
    Color pageIndicatorColor() const { return dotColor_; }
    Color currentPageIndicatorColor() const { return currentDotColor_; }
    void setIndicatorColors(Color dots, Color current);

private:
    // Never negative, because setNumberOfPages turns negative counts into 0.
    int pages_ = 0;
    int current_ = 0;
    bool hidesForSinglePage_ = false;
    Color dotColor_ = Color::white(0.5);
    Color currentDotColor_ = Color::white();
};

}  // namespace kit
