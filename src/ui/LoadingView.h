#pragma once

#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/View.h"

#include <memory>

// The busy indicator screens show while a request is in flight: a dark rounded box with a
// large white spinner at the screen's centre. Hidden until started.
class LoadingView : public kit::View {
public:
    LoadingView();
    static std::shared_ptr<LoadingView> create();

    void startAnimating();
    void stopAnimating();
    // Starts or stops, for a caller that is told whether it is busy.
    void setAnimating(bool animating);
    bool isAnimating() const { return myIndicatorView_->isAnimating(); }

    const std::shared_ptr<kit::ActivityIndicator>& myIndicatorView() const { return myIndicatorView_; }

private:
    std::shared_ptr<kit::ActivityIndicator> myIndicatorView_;
};
