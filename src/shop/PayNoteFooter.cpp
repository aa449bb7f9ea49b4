/*
 * Builds a fixed-height footer holding the note in an unlimited-line label, inset 15 on each side;
 * sizeToFit then fits the label to the text, starting from an 80-high frame.
 */
#include "shop/PayNoteFooter.h"
#include "ui/StyledLabel.h"

#include "kit/ui/Label.h"

std::shared_ptr<kit::View> PayNoteFooter::create(const std::string& note, double width) {
    auto footer = kit::View::create({0, 0, width, height});
    auto label = styledLabel({15, 5, width - 30, 80}, kit::Font::system(13), kit::Color::black(0.8), note);
    label->setNumberOfLines(0);
    label->sizeToFit();
    footer->addSubview(label);
    return footer;
}
