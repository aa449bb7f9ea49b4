#pragma once

#include "ui/LoadingView.h"

#include "kit/ui/Button.h"
#include "kit/ui/View.h"

#include <memory>

// One request at a time for a screen that waits on its answer: while the request is out, a busy
// indicator spins and what the screen names takes no taps.
class SendingGuard {
public:
    // What waits with the request; the guard holds both weakly.
    struct Holds {
        std::shared_ptr<kit::View> screen = nullptr;        // takes no taps
        std::shared_ptr<kit::Button> sendButton = nullptr;  // disabled, and enabled again at the end
    };

    // Puts a new indicator on top of `screen`, which takes no taps while a request is out.
    void addTo(const std::shared_ptr<kit::View>& screen);
    // Spins `indicator`, which the screen owns and may spin for other requests too, and holds
    // what `holds` names (nothing but the indicator when it names nothing).
    void use(std::shared_ptr<LoadingView> indicator, const Holds& holds);

    // Starts a wait; false, and nothing changes, while a request is already out.
    bool begin();
    // Ends the wait: what it held takes taps again.
    void end();

    bool isSending() const { return sending_; }
    const std::shared_ptr<LoadingView>& indicator() const { return indicator_; }

private:
    void setWaiting(bool waiting);

    std::weak_ptr<kit::View> screen_;
    std::weak_ptr<kit::Button> sendButton_;
    std::shared_ptr<LoadingView> indicator_;
    bool sending_ = false;
};
