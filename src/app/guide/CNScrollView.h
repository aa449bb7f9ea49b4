#pragma once

#include "kit/ui/PageControl.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Transform.h"
#include "kit/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The first-launch guide: full-screen pictures the user swipes through, pages turning with a
// folding effect, page dots along the bottom; a tap on the last page ends it.
class CNScrollView : public kit::View {
public:
    static constexpr int pageTagBase = 500;
    // What the automation console knows the last page by: a picture, whose tap ends the guide.
    static constexpr const char* lastPageIdentifier = "guideEnd";

    explicit CNScrollView(kit::Rect frame);
    static std::shared_ptr<CNScrollView> create(kit::Rect frame);

    void setDataList(std::vector<std::string> names);
    void itemsClick();
    // The dots were tapped: move to their page in 0.35 seconds.
    void valueChange();

    // The page transform of the turning effect at the scroll offset `x`, for page `index` as the
    // shown page (`isShow`) or as the next one.
    static kit::Transform transformFor(double x, int index, bool isShow);

    const std::vector<std::string>& dataList() const { return dataList_; }
    int itemsCount() const { return itemsCount_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::PageControl>& pageControl() const { return pageControl_; }
    // Runs when the user taps the last page; whoever shows the guide ends it there.
    std::function<void()> onLastItem;

private:
    std::vector<std::string> dataList_;
    int itemsCount_ = 0;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::PageControl> pageControl_;

    void setScrollWithFrame(kit::Rect frame);
    void creatItemView();
    void scrollViewDidScroll();
    void scrollViewDidEndDecelerating();
    int pageAtOffset() const;
};
