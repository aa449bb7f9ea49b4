/*
 * Builds a dark, rounded 50-point box that is centred on the main screen and starts hidden. create
 * puts a large white spinner in the middle of the box and keeps it so the start and stop methods
 * can drive it. Starting shows the box before the spinner turns, and stopping halts the spinner
 * before the box hides.
 */
#include "ui/LoadingView.h"

#include "kit/ui/Screen.h"

namespace {
constexpr double boxSide = 50;
}

LoadingView::LoadingView() {
    const kit::Rect screen = kit::Screen::main().bounds();
    // Centred on the screen. On a 375×667 screen the midpoint is (187.5, 333.5), so the box's
    // origin is (162.5, 308.5).
    setFrame({screen.midX() - boxSide / 2, screen.midY() - boxSide / 2, boxSide, boxSide});
    setBackgroundColor(kit::Color::black(0.8));
    setCornerRadius(10);
    setHidden(true);
}

std::shared_ptr<LoadingView> LoadingView::create() {
    auto loader = std::make_shared<LoadingView>();
    auto indicator = kit::ActivityIndicator::create(kit::ActivityIndicator::Style::WhiteLarge);
    indicator->setColor(kit::Color::white());
    const kit::Rect frame = indicator->frame();
    // Centres the spinner in the box using the spinner's own size: one 36 points wide lands at x =
    // (50 − 36) / 2 = 7.
    indicator->setFrame({(boxSide - frame.width) / 2, (boxSide - frame.height) / 2, frame.width, frame.height});
    loader->addSubview(indicator);
    // The indicator is set only here, so the start, stop and isAnimating methods rely on the view
    // having come from create.
    loader->myIndicatorView_ = indicator;
    return loader;
}

void LoadingView::startAnimating() {
    setHidden(false);
    myIndicatorView_->startAnimating();
}

void LoadingView::stopAnimating() {
    myIndicatorView_->stopAnimating();
    setHidden(true);
}

void LoadingView::setAnimating(bool animating) {
    if (animating)
        startAnimating();
    else
        stopAnimating();
}
