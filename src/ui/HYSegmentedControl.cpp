/*
 * Lays out a strip of tab buttons, one per title, with grey separators, a red indicator line and a
 * hairline, all inside one scroll view. Taps reach segmentedControlChange through a weak action.
 * It reselects the buttons, slides the line and, from five tabs on, scrolls the tapped tab toward
 * the middle, then tells the delegate. changeSegmentedControlWithIndex takes the same path from
 * code.
 */
#include "ui/HYSegmentedControl.h"

#include "kit/foundation/Log.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "ui/Style.h"

#include <algorithm>

namespace {

const kit::Color grey = kit::Color::rgb(204, 204, 204);
// Tabs scroll into place only from this many tabs on.
constexpr int scrollingTabCount = 5;
constexpr double indicatorInset = 5;

}  // namespace

HYSegmentedControl::HYSegmentedControl(kit::Rect frame) : kit::View(frame) {}

std::shared_ptr<HYSegmentedControl> HYSegmentedControl::create(double originY, const std::vector<std::string>& titles,
                                                               std::weak_ptr<HYSegmentedControlDelegate> delegate) {
    const double screenWidth = kit::Screen::main().width();
    auto strip = std::make_shared<HYSegmentedControl>(kit::Rect{0, originY, screenWidth, height});
    strip->setBackgroundColor(kit::Color::white());
    strip->delegate = std::move(delegate);

    // Without titles there is nothing to divide the width by: the strip stays empty.
    const size_t count = titles.size();
    // Tabs share the screen width but never go below minimumTabWidth: 320 points with 6 titles
    // gives 53.3, which is raised to 80, so the content is 480 wide and scrolls.
    double tabWidth = count == 0 ? screenWidth : screenWidth / static_cast<double>(count);
    tabWidth = std::max(tabWidth, minimumTabWidth);

    strip->scrollView_ = kit::ScrollView::create({0, 0, screenWidth, height});
    strip->scrollView_->setBackgroundColor(kit::Color::white());
    strip->scrollView_->setContentSize({tabWidth * static_cast<double>(count), height});
    strip->scrollView_->setShowsHorizontalScrollIndicator(false);

    std::weak_ptr<HYSegmentedControl> weakStrip = strip;
    for (size_t i = 0; i < count; ++i) {
        auto button = kit::Button::create({tabWidth * static_cast<double>(i), 0, tabWidth, height}, titles[i]);
        button->setTitleColor(kit::Color::rgb(153, 153, 153));
        button->setTitleColor(Palette::buttonRed(), kit::Button::State::Selected);
        button->setTitleFont(kit::Font::bold(13));
        // The tag carries the tab's index back to segmentedControlChange, which reads it as tag
        // minus tagBase.
        button->setTag(tagBase + static_cast<int>(i));
        button->setSelected(i == 0);
        // The action holds the strip only weakly, since the strip owns the button.
        button->onTap = kit::weakAction(weakStrip, &HYSegmentedControl::segmentedControlChange);
        strip->scrollView_->addSubview(button);
        strip->array4Btn_.push_back(button);
    }
    for (size_t i = 1; i < count; ++i) {
        // Separator i sits 1 point left of tab i's edge and covers the middle third of the height.
        auto separator = kit::View::create({tabWidth * static_cast<double>(i) - 1, height / 3, 1, height / 3});
        separator->setBackgroundColor(grey);
        strip->scrollView_->addSubview(separator);
    }
    // The line starts under the first tab, inset 5 points on each side, and is hidden when there
    // are no tabs.
    strip->bottomLineView_ = kit::View::create({indicatorInset, 37, tabWidth - 2 * indicatorInset, 3});
    strip->bottomLineView_->setBackgroundColor(Palette::buttonRed());
    strip->bottomLineView_->setHidden(count == 0);
    strip->scrollView_->addSubview(strip->bottomLineView_);
    auto hairline = kit::View::create({0, 39.5, screenWidth, 0.5});
    hairline->setBackgroundColor(grey);
    strip->scrollView_->addSubview(hairline);
    strip->addSubview(strip->scrollView_);
    return strip;
}

// The offset that keeps the tapped tab near the middle, never past either end of the strip.
double HYSegmentedControl::scrollTargetFor(int index) const {
    const int count = static_cast<int>(array4Btn_.size());
    double target = 0;
    // Middle tabs scroll to 120 points left of their origin, and the last two use (count-4)
    // minimum widths. For example, with 6 tabs of 80 on a 320 strip, index 3 gives 240-120=120,
    // index 4 gives 2*80=160, and index 0 or 1 stays at 0.
    if (index >= 2 && index + 2 < count)
        target = array4Btn_[static_cast<size_t>(index)]->frame().x - 120;
    else if (index + 2 >= count)
        target = (count - 4) * minimumTabWidth;
    // The clamp keeps the offset between 0 and the overflow width, e.g. 480-320=160.
    const double end = std::max(0.0, scrollView_->contentSize().width - scrollView_->frame().width);
    return std::clamp(target, 0.0, end);
}

void HYSegmentedControl::segmentedControlChange(kit::Button& button) {
    const int index = button.tag() - tagBase;
    for (const auto& tab : array4Btn_) tab->setSelected(tab.get() == &button);
    kit::Rect target = bottomLineView_->frame();
    target.x = button.frame().x + indicatorInset;
    auto line = bottomLineView_;
    auto moveLine = [line, target] { kit::View::animate(0.2, [line, target] { line->setFrame(target); }); };
    // Under five tabs the line just moves; otherwise the scroll animates first and moveLine is
    // passed to it as the follow-up.
    if (static_cast<int>(array4Btn_.size()) < scrollingTabCount) {
        moveLine();
    } else {
        auto scroll = scrollView_;
        const kit::Point offset{scrollTargetFor(index), 0};
        kit::View::animate(
            0.3, [scroll, offset] { scroll->setContentOffset(offset); }, moveLine);
    }
    // This runs even when the tab was already selected; a released delegate is skipped.
    if (auto listener = delegate.lock()) listener->segmentedControlSelectAtIndex(index);
}

void HYSegmentedControl::changeSegmentedControlWithIndex(int index) {
    if (index < 0 || static_cast<size_t>(index) >= array4Btn_.size()) {
        kit::log("index 超出范围");
        return;
    }
    segmentedControlChange(*array4Btn_[static_cast<size_t>(index)]);
}
