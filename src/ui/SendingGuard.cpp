#include "ui/SendingGuard.h"

void SendingGuard::addTo(const std::shared_ptr<kit::View>& screen) {
    screen_ = screen;
    indicator_ = LoadingView::create();
    screen->addSubview(indicator_);
}

bool SendingGuard::begin() {
    if (sending_) return false;
    setWaiting(true);
    return true;
}

void SendingGuard::end() { setWaiting(false); }

void SendingGuard::setWaiting(bool waiting) {
    sending_ = waiting;
    if (auto screen = screen_.lock()) screen->setUserInteractionEnabled(!waiting);
    if (!indicator_) return;
    if (waiting)
        indicator_->startAnimating();
    else
        indicator_->stopAnimating();
}
