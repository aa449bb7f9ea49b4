#pragma once

#include "ui/LoadingView.h"

#include "kit/ui/View.h"

#include <memory>

// One request at a time for a screen that waits on its answer: while the request is out, the busy
// indicator spins over the screen and the screen takes no taps.
class SendingGuard {
public:
    // Puts the indicator on top of `screen`, which the guard then holds weakly.
    void addTo(const std::shared_ptr<kit::View>& screen);

    // Starts a wait; false, and nothing changes, while a request is already out.
    bool begin();
    // Ends the wait: the screen takes taps again.
    void end();

    bool isSending() const { return sending_; }
    const std::shared_ptr<LoadingView>& indicator() const { return indicator_; }

private:
    void setWaiting(bool waiting);

    std::weak_ptr<kit::View> screen_;
    std::shared_ptr<LoadingView> indicator_;
    bool sending_ = false;
};
