/*
 * Screen tests of HYSegmentedControl, a row of titled buttons with an underline indicator and a
 * scroll view. The listener records each index reported to the delegate. strip() builds a control
 * with "标签0", "标签1" and so on and adds it to the window.
 */
#include "support/ScreenTestFixture.h"

#include "kit/automation/Interact.h"
#include "kit/ui/Screen.h"
#include "ui/HYSegmentedControl.h"

namespace {

struct Listener : HYSegmentedControlDelegate {
    std::vector<int> indices;
    // Every report is kept, repeats included, so double taps show up as two entries.
    void segmentedControlSelectAtIndex(int index) override { indices.push_back(index); }
};

class TitleStripTest : public ScreenTestFixture {
protected:
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();

    std::shared_ptr<HYSegmentedControl> strip(size_t count) {
        std::vector<std::string> titles;
        for (size_t i = 0; i < count; ++i) titles.push_back("标签" + std::to_string(i));
        auto control = HYSegmentedControl::create(64, titles, listener);
        window->addSubview(control);
        return control;
    }
};

}  // namespace

TEST_F(TitleStripTest, ThreeTabsMoveTheIndicatorWithoutScrolling) {
    auto control = strip(3);
    // Three tabs share the 375-point width: 125 each.
    EXPECT_DOUBLE_EQ(control->array4Btn()[2]->frame().width, 125);
    // Tapping the selected tab again still reports it, which gives the pair {2, 2}.
    control->segmentedControlChange(*control->array4Btn()[2]);
    control->segmentedControlChange(*control->array4Btn()[2]);
    advance(0.2);
    // The indicator sits 5 points inside the button: 2 × 125 + 5 = 255.
    EXPECT_DOUBLE_EQ(control->bottomLineView()->frame().x, 255);
    EXPECT_DOUBLE_EQ(control->scrollView()->contentOffset().x, 0);
    EXPECT_TRUE(control->array4Btn()[2]->isSelected());
    EXPECT_FALSE(control->array4Btn()[0]->isSelected());
    EXPECT_EQ(listener->indices, (std::vector<int>{2, 2}));
}

TEST_F(TitleStripTest, ManyTabsScrollToKeepTheTappedOneInView) {
    auto control = strip(8);
    // Eight tabs make content 640 wide, which is 80 per tab.
    EXPECT_DOUBLE_EQ(control->scrollView()->contentSize().width, 640);
    struct Case {
        int index;
        double offset;
    };
    for (const Case c : {Case{3, 120}, Case{7, 265}, Case{1, 0}}) {
        control->changeSegmentedControlWithIndex(c.index);
        advance(0.5);
        // The far end is clamped: 640 wide content on a 375 point screen ends at 265.
        EXPECT_DOUBLE_EQ(control->scrollView()->contentOffset().x, c.offset) << c.index;
        // After each change the indicator stays 5 points inside the chosen button.
        EXPECT_DOUBLE_EQ(control->bottomLineView()->frame().x, control->array4Btn()[c.index]->frame().x + 5);
    }
    EXPECT_EQ(listener->indices, (std::vector<int>{3, 7, 1}));
}

TEST_F(TitleStripTest, OutOfRangeIndexAndNoTitlesAreHarmless) {
    auto control = strip(3);
    // Indexes 3 and -1 are both outside three tabs; neither reaches the delegate, and a log line
    // reports the bad index.
    control->changeSegmentedControlWithIndex(3);
    control->changeSegmentedControlWithIndex(-1);
    EXPECT_TRUE(listener->indices.empty());
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "index 超出范围"), logLines.end());
    auto empty = strip(0);
    EXPECT_TRUE(empty->array4Btn().empty());
    EXPECT_DOUBLE_EQ(empty->scrollView()->contentSize().width, 0);
    // With no tabs, index 0 is out of range and must only be ignored.
    empty->changeSegmentedControlWithIndex(0);
}
