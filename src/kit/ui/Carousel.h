#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/TimerHandle.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/ScrollView.h"

namespace kit {

// Pictures by address side by side, one page each, turning by themselves every few seconds
// (back to the first after the last), with page dots; a tap reports the shown picture's index.
class Carousel : public View {
public:
    explicit Carousel(Rect frame = {});
    static std::shared_ptr<Carousel> create(Rect frame = {});

    std::string_view kind() const override { return "Carousel"; }

    void setImageURLs(std::vector<std::string> urls);
    const std::vector<std::string>& imageURLs() const { return urls_; }
    // Shown until a picture has loaded.
    void setPlaceholderImage(std::string name) { placeholder_ = std::move(name); }
    // 0 turns automatic paging off. Default 3 seconds.
    void setAutoScrollInterval(double seconds);

    int currentIndex() const { return current_; }
    void scrollToIndex(int index, bool animated = false);

    std::function<void(int index)> onSelect;

    const std::shared_ptr<PageControl>& pageControl() const { return pageControl_; }
    const std::vector<std::shared_ptr<ImageView>>& imageViews() const { return imageViews_; }

    bool handleTap(Point local) override;
    void layoutSubviews() override;

private:
    void restartTimer();
    void pageSettled();

    std::vector<std::string> urls_;
    std::string placeholder_;
    double interval_ = 3;
    int current_ = 0;
    std::shared_ptr<ScrollView> scrollView_;
    std::vector<std::shared_ptr<ImageView>> imageViews_;
    std::shared_ptr<PageControl> pageControl_;
    TimerHandle timer_;
};

}  // namespace kit
