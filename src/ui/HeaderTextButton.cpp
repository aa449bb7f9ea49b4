/*
 * Places a 50x30 button at x 10 or at the header's own width minus 60, so the right end follows
 * the header rather than the screen.
 */
#include "ui/HeaderTextButton.h"

std::shared_ptr<kit::Button> HeaderTextButton::addTo(ScreenHeader& header, End end, const char* title,
                                                     const char* identifier) {
    const double x = end == End::left ? 10 : header.frame().width - 60;
    auto button = kit::Button::create({x, 27, 50, 30}, title);
    button->setTitleFont(kit::Font::bold(15));
    button->setTitleColor(kit::Color::white());
    if (identifier) button->setIdentifier(identifier);
    header.addSubview(button);
    return button;
}
