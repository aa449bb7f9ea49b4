#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/View.h"
#include "ui/HYSegmentedControlDelegate.h"

#include <memory>
#include <string>
#include <vector>

// A 40-point strip of text tabs with a red line under the selected one; it scrolls sideways
// when the tabs do not fit. The screen that holds it is its delegate.
class HYSegmentedControl : public kit::View {
public:
    static constexpr double height = 40;
    static constexpr double minimumTabWidth = 80;
    static constexpr int tagBase = 1000;

    explicit HYSegmentedControl(kit::Rect frame = {});
    static std::shared_ptr<HYSegmentedControl> create(double originY, const std::vector<std::string>& titles,
                                                      std::weak_ptr<HYSegmentedControlDelegate> delegate);

    // A tab was tapped.
    void segmentedControlChange(kit::Button& button);
    // Selects a tab from code, telling the delegate as a tap would; an index out of range is
    // only logged.
    void changeSegmentedControlWithIndex(int index);

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::vector<std::shared_ptr<kit::Button>>& array4Btn() const { return array4Btn_; }
    const std::shared_ptr<kit::View>& bottomLineView() const { return bottomLineView_; }
    std::weak_ptr<HYSegmentedControlDelegate> delegate;

private:
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::vector<std::shared_ptr<kit::Button>> array4Btn_;
    std::shared_ptr<kit::View> bottomLineView_;

    double scrollTargetFor(int index) const;
};
