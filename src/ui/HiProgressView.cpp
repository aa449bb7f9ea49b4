/*
 * Layers a track image under a clipped, slightly translucent container that holds the fill image.
 * Setting the progress slides the fill sideways, so only its left part shows inside the container.
 */
#include "ui/HiProgressView.h"

#include <algorithm>
#include <cmath>

HiProgressView::HiProgressView(kit::Rect frame) : kit::View(frame) {}

std::shared_ptr<HiProgressView> HiProgressView::create(kit::Rect frame, float progress) {
    auto bar = std::make_shared<HiProgressView>(frame);
    const kit::Rect whole{0, 0, frame.width, frame.height};
    bar->trackView_ = kit::ImageView::create(whole, "jindu2");
    bar->addSubview(bar->trackView_);
    bar->fillContainer_ = kit::View::create(whole);
    bar->fillContainer_->setAlpha(0.85);
    bar->fillContainer_->setClipsToBounds(true);
    bar->addSubview(bar->fillContainer_);
    bar->progressView_ = kit::ImageView::create(whole, "jindu1");
    bar->fillContainer_->addSubview(bar->progressView_);
    bar->setProgress(progress);
    return bar;
}

// Server values can make the ratio NaN or leave 0...1; the fill never leaves the track.
void HiProgressView::setProgress(float progress) {
    const double p = std::isfinite(progress) ? std::clamp(static_cast<double>(progress), 0.0, 1.0) : 0.0;
    const double width = frame().width;
    // The fill keeps its full width and shifts left by (1-p) of it, with the container clipping
    // the rest: a width of 200 and p of 0.3 give x -140.
    progressView_->setFrame({p * width - width, 0, width, frame().height});
}
