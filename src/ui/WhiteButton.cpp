/*
 * Builds the shared white button with 5-point corners and a bold title in the given colour and
 * size; the caller adds it and sets its action.
 */
#include "ui/WhiteButton.h"

std::shared_ptr<kit::Button> makeWhiteButton(kit::Rect frame, std::string title, kit::Color titleColor,
                                             double fontSize) {
    auto button = kit::Button::create(frame, std::move(title));
    button->setBackgroundColor(kit::Color::white());
    button->setCornerRadius(5);
    button->setTitleColor(titleColor);
    button->setTitleFont(kit::Font::bold(fontSize));
    return button;
}
