/*
 * Tracks one outstanding request; while it is out, a screen and a send button held weakly take no
 * taps and a shared indicator spins. begin and end switch all of them together through setWaiting.
 */
#include "ui/SendingGuard.h"

void SendingGuard::addTo(const std::shared_ptr<kit::View>& screen) {
    auto indicator = LoadingView::create();
    screen->addSubview(indicator);
    use(std::move(indicator), {.screen = screen});
}

void SendingGuard::use(std::shared_ptr<LoadingView> indicator, const Holds& holds) {
    indicator_ = std::move(indicator);
    screen_ = holds.screen;
    sendButton_ = holds.sendButton;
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
    if (auto button = sendButton_.lock()) button->setEnabled(!waiting);
    if (indicator_) indicator_->setAnimating(waiting);
}
