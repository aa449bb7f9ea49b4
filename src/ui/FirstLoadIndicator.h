#pragma once

#include "ui/LoadingView.h"

#include "kit/ui/View.h"

#include <memory>

// The busy indicator of a screen's first load: it spins over the screen while the requests sent
// before the first answer are out, and not for any request after it (later refreshes show only
// their pull control).
class FirstLoadIndicator {
public:
    // Puts the indicator on top of `screen`.
    void addTo(kit::View& screen);

    // A request went out: the indicator spins unless an answer came already.
    void requestSent();
    // An answer came: the indicator stops for good. True only for the first answer.
    bool answerArrived();
    bool hasAnswer() const { return answered_; }

    const std::shared_ptr<LoadingView>& view() const { return view_; }

private:
    std::shared_ptr<LoadingView> view_ = LoadingView::create();
    bool answered_ = false;
};
