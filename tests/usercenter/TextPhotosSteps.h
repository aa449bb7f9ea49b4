#pragma once

#include "ui/TextPhotosViewController.h"

#include "kit/automation/Interact.h"

#include <string>

// Writes `text` into a text-with-photos screen's form and taps its confirm button, as a person
// would; false when the button could not be tapped.
inline bool typeAndConfirm(const TextPhotosViewController& screen, const std::string& text) {
    screen.form().text->setText(text);
    return kit::test::tap(screen.form().confirmButton);
}
