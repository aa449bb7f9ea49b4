#pragma once

#include "ui/ScreenHeader.h"

#include "kit/ui/Button.h"

#include <memory>

// A white bold text button at one end of a screen's header, for an action the screen offers
// there (at the left end on screens whose header has no back button).
class HeaderTextButton {
public:
    HeaderTextButton() = delete;

    enum class End { left, right };

    // The button, added to `header`; it has `identifier` when one is given.
    static std::shared_ptr<kit::Button> addTo(ScreenHeader& header, End end, const char* title,
                                              const char* identifier = nullptr);
};
