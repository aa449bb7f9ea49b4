/*
 * Shows images in a paging scroll view with a page indicator, one full-width page per address.
 * setImageURLs rebuilds the pages and resets to the first; a repeating run-loop timer moves one
 * page on and wraps, and the scroll view's end-of-deceleration callback reads the settled page and
 * restarts the timer. current_ is the page index that layout, taps and the timer all share.
 */
#include "kit/ui/Carousel.h"

#include <cmath>

#include "kit/foundation/RunLoop.h"

namespace kit {

Carousel::Carousel(Rect frame)
    : View(frame),
      scrollView_(ScrollView::create({0, 0, frame.width, frame.height})),
      pageControl_(PageControl::create()) {
    setClipsToBounds(true);
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    pageControl_->setHidesForSinglePage(true);
    addSubview(scrollView_);
    addSubview(pageControl_);
}

std::shared_ptr<Carousel> Carousel::create(Rect frame) {
    auto carousel = std::make_shared<Carousel>(frame);
    // Weak captures here and in the timer keep neither the scroll view nor the run loop from
    // holding the carousel alive.
    std::weak_ptr<View> weak = carousel;
    carousel->scrollView_->onDidEndDecelerating = [weak](ScrollView&) {
        if (auto self = std::static_pointer_cast<Carousel>(weak.lock())) self->pageSettled();
    };
    return carousel;
}

void Carousel::setImageURLs(std::vector<std::string> urls) {
    urls_ = std::move(urls);
    // Old image views are taken out of the scroll view before the new ones are added.
    for (auto& v : imageViews_) v->removeFromSuperview();
    imageViews_.clear();
    for (auto& url : urls_) {
        auto image = ImageView::create();
        image->setContentMode(ImageView::ContentMode::AspectFill);
        image->setClipsToBounds(true);
        image->setImageURL(url, placeholder_);
        scrollView_->addSubview(image);
        imageViews_.push_back(image);
    }
    pageControl_->setNumberOfPages(static_cast<int>(urls_.size()));
    current_ = 0;
    // Pages and content size are laid out before the offset is reset to the first page.
    layoutSubviews();
    scrollView_->setContentOffset({0, 0});
    pageControl_->setCurrentPage(0);
    restartTimer();
}

void Carousel::setAutoScrollInterval(double seconds) {
    interval_ = std::max(0.0, seconds);
    restartTimer();
}

void Carousel::restartTimer() {
    timer_.reset();
    // The previous timer is dropped first; no new one starts with a zero interval or fewer than
    // two images.
    if (interval_ <= 0 || urls_.size() < 2) return;
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = RunLoop::main().every(interval_, [weak] {
        auto self = std::static_pointer_cast<Carousel>(weak.lock());
        if (!self || self->urls_.empty()) return;
        // Wraps to the start: with 3 images, page 2 moves to page 0.
        self->scrollToIndex((self->current_ + 1) % static_cast<int>(self->urls_.size()), true);
    });
}

void Carousel::scrollToIndex(int index, bool animated) {
    // Out-of-range indices are ignored, current page included.
    if (index < 0 || index >= static_cast<int>(urls_.size())) return;
    current_ = index;
    pageControl_->setCurrentPage(index);
    scrollView_->setContentOffset({frame().width * index, 0}, animated);
}

void Carousel::pageSettled() {
    double w = frame().width;
    if (w <= 0 || urls_.empty()) return;
    // Nearest page from the offset: 530 in a 320-wide carousel rounds 1.66 to page 2, then clamps
    // to the last page.
    int index = static_cast<int>(std::lround(scrollView_->contentOffset().x / w));
    current_ = std::clamp(index, 0, static_cast<int>(urls_.size()) - 1);
    pageControl_->setCurrentPage(current_);
    restartTimer();  // a user's swipe starts the wait over
}

bool Carousel::handleTap(Point) {
    auto keep = shared_from_this();
    // The carousel is held alive while onSelect runs; with no images the tap is taken but nothing
    // is called.
    if (onSelect && !urls_.empty()) onSelect(current_);
    return true;
}

void Carousel::layoutSubviews() {
    double w = frame().width, h = frame().height;
    scrollView_->setFrame({0, 0, w, h});
    for (size_t i = 0; i < imageViews_.size(); ++i) imageViews_[i]->setFrame({w * static_cast<double>(i), 0, w, h});
    scrollView_->setContentSize({w * static_cast<double>(imageViews_.size()), h});
    // The offset follows current_, so a resize keeps the same page in view.
    scrollView_->setContentOffset({w * current_, 0});
    // The page control is a 20-point strip along the bottom edge.
    pageControl_->setFrame({0, h - 20, w, 20});
}

}  // namespace kit
