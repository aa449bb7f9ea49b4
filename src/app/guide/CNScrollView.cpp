/*
 * Builds the guide as a paging scroll view that setDataList fills with one screen-wide ItemsView
 * per picture name, each tagged pageTagBase plus its index. setDataList uses the scroll view that
 * create makes, so it must follow create. Each scroll callback reads the offset, finds the page at
 * rest and the one after it by tag, and gives both the folding transform. The page control lives
 * inside the scroll content, and its frame is moved by the offset to keep it on screen. Every
 * callback holds this view weakly.
 */
#include "app/guide/CNScrollView.h"

#include "app/guide/ItemsView.h"
#include "kit/foundation/Log.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

#include <cmath>

CNScrollView::CNScrollView(kit::Rect frame) : kit::View(frame) {}

std::shared_ptr<CNScrollView> CNScrollView::create(kit::Rect frame) {
    auto guide = std::make_shared<CNScrollView>(frame);
    guide->setScrollWithFrame(frame);
    return guide;
}

void CNScrollView::setScrollWithFrame(kit::Rect frame) {
    scrollView_ = kit::ScrollView::create(frame);
    scrollView_->setBackgroundColor(kit::Color::white(0.8));
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    const auto weakSelf = weakAs<CNScrollView>();
    scrollView_->onScroll = kit::weakAction(weakSelf, &CNScrollView::scrollViewDidScroll);
    scrollView_->onDidEndDecelerating = kit::weakAction(weakSelf, &CNScrollView::scrollViewDidEndDecelerating);
    addSubview(scrollView_);
}

void CNScrollView::setDataList(std::vector<std::string> names) {
    dataList_ = std::move(names);
    itemsCount_ = static_cast<int>(dataList_.size());
    const kit::Rect screen = kit::Screen::main().bounds();
    // The height of 0 leaves only horizontal scrolling; four pages on a 375-wide screen make the
    // content 1500 wide.
    scrollView_->setContentSize({screen.width * itemsCount_, 0});
    creatItemView();
}

void CNScrollView::creatItemView() {
    // An empty list adds no pages and no page control, so pageControl_ stays null, which
    // scrollViewDidScroll checks.
    if (itemsCount_ == 0) return;
    const kit::Rect screen = kit::Screen::main().bounds();
    const auto weakSelf = weakAs<CNScrollView>();
    for (int i = 0; i < itemsCount_; ++i) {
        auto page = ItemsView::create({i * screen.width, 0, screen.width, screen.height});
        page->bgImageView()->setImageNamed(dataList_[static_cast<size_t>(i)]);
        page->index = i;
        // Tags are how the scroll callbacks find a page again through viewWithTag: page 2 gets tag
        // 502.
        page->setTag(page->index + pageTagBase);
        // Only the last page answers taps and carries the identifier the automation console looks
        // for.
        if (i == itemsCount_ - 1) {
            page->addTapRecognizer(kit::weakAction(weakSelf, &CNScrollView::itemsClick));
            page->setIdentifier(lastPageIdentifier);
        }
        scrollView_->addSubview(page);
    }
    // It is added to the scroll content rather than to this view, so it scrolls with the pages
    // until scrollViewDidScroll moves it back under the visible page.
    pageControl_ = kit::PageControl::create({0, screen.height - 20, screen.width, 20});
    pageControl_->setNumberOfPages(itemsCount_);
    pageControl_->setCurrentPage(0);
    // A tap on the dots moves the current page one forward, then scrolls there through
    // valueChange.
    pageControl_->addTapRecognizer(kit::weakAction(weakSelf, [](CNScrollView& self) {
        self.pageControl_->setCurrentPage(self.pageControl_->currentPage() + 1);
        self.valueChange();
    }));
    scrollView_->addSubview(pageControl_);
}

void CNScrollView::itemsClick() {
    if (onLastItem) onLastItem();
}

void CNScrollView::valueChange() {
    // For example, page 2 on a 375-wide screen scrolls to x = 750.
    const double x = pageControl_->currentPage() * kit::Screen::main().width();
    auto scroll = scrollView_;
    kit::View::animate(0.35, [scroll, x] { scroll->setContentOffset({x, 0}); });
}

int CNScrollView::pageAtOffset() const {
    // floor keeps a half-turned page counted as the page being left: at offset 560 on a 375-wide
    // screen this is page 1 until the offset reaches 750.
    return static_cast<int>(std::floor(scrollView_->contentOffset().x / kit::Screen::main().width()));
}

kit::Transform CNScrollView::transformFor(double x, int index, bool isShow) {
    const double width = kit::Screen::main().width();
    // The angle is zero when the page sits at its own offset. For index 1 at x = 560 on a 375-wide
    // screen, it is 185 / 325 ≈ 0.57, so cos ≈ 0.84, the scale is ≈ 0.92 and the shear is ≈ ±0.08.
    const double angle = (x - index * width) / (width - 50);
    const double c = std::cos(angle);
    // The shown page and the next page shear in opposite directions; at angle 0 the result is the
    // identity transform, with scale 1 and shear 0.
    const double shear = (isShow ? 1 : -1) * (1 - c) / 2;
    return {(1 + c) / 2, shear, shear, (1 + c) / 2, 0, 0};
}

void CNScrollView::scrollViewDidScroll() {
    const double x = scrollView_->contentOffset().x;
    const kit::Rect screen = kit::Screen::main().bounds();
    const int page = pageAtOffset();
    if (pageControl_) {
        pageControl_->setCurrentPage(page);
        // The frame's x follows the offset, so the dots stay along the bottom of the visible
        // screen.
        pageControl_->setFrame({x, screen.height - 20, screen.width, 20});
    }
    // Bounce offsets past the last page have no page to transform.
    if (page >= itemsCount_) return;
    if (auto shown = scrollView_->viewWithTag(page + pageTagBase)) {
        shown->setHidden(false);
        shown->setTransform(transformFor(x, page, true));
    }
    // On the last page there is no next page to find, so only the shown page is changed.
    if (auto next = scrollView_->viewWithTag(page + pageTagBase + 1)) {
        next->setHidden(false);
        next->setTransform(transformFor(x, page + 1, false));
    }
}

void CNScrollView::scrollViewDidEndDecelerating() {
    kit::log("scrollViewDidEndDecelerating  -   End of Scrolling.");
    // Once scrolling stops, the page after the one at rest is hidden; the next scroll callback
    // unhides it.
    if (auto next = scrollView_->viewWithTag(pageAtOffset() + pageTagBase + 1)) next->setHidden(true);
}
