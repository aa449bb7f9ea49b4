#include "shop/PayNoteFooter.h"

#include "kit/ui/Label.h"

std::shared_ptr<kit::View> PayNoteFooter::create(const std::string& note, double width) {
    auto footer = kit::View::create({0, 0, width, height});
    auto label = kit::Label::create({15, 5, width - 30, 80}, note);
    label->setFont(kit::Font::system(13));
    label->setTextColor(kit::Color::black(0.8));
    label->setNumberOfLines(0);
    label->sizeToFit();
    footer->addSubview(label);
    return footer;
}
