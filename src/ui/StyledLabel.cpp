/*
 * Creates a label with its text, then sets the font and colour before returning it.
 */
#include "ui/StyledLabel.h"

std::shared_ptr<kit::Label> styledLabel(kit::Rect frame, kit::Font font, kit::Color color, std::string text) {
    auto label = kit::Label::create(frame, std::move(text));
    label->setFont(font);
    label->setTextColor(color);
    return label;
}
