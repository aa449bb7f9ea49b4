/*
 * Lays out a prize row's card as wide as the screen. From left to right it holds the picture, the
 * title and the captioned values under it, with a separator along the bottom.
 */
#include "ui/PrizeCard.h"

#include "kit/ui/Screen.h"

PrizeCard::PrizeCard(double height) : kit::View({0, 0, kit::Screen::main().width(), height}) {
    setBackgroundColor(kit::Color::white());
}

std::shared_ptr<PrizeCard> PrizeCard::create(double height, Badge badge, std::string firstCaption,
                                             std::string secondCaption) {
    auto card = std::make_shared<PrizeCard>(height);
    const double width = card->frame().width;
    card->picture_ = kit::ImageView::create({5, 10, 70, 70}, placeholder);
    card->addSubview(card->picture_);
    // The badge is added after the picture, so it lies over the picture's top-left corner; the
    // picture starts at (5, 10).
    card->addSubview(kit::ImageView::create({0, 0, badge.size, badge.size}, badge.image));
    card->titleLabel_ = kit::Label::create({85, 5, width - 90, 40});
    card->titleLabel_->setFont(kit::Font::system(14));
    card->titleLabel_->setNumberOfLines(2);
    card->addSubview(card->titleLabel_);
    card->values_ = CaptionedValues::create({85, 45}, width - 85, {std::move(firstCaption), std::move(secondCaption)});
    card->addSubview(card->values_);
    // The separator is inset 20 from the left and sits on the card's last half point.
    auto separator = kit::View::create({20, height - 0.5, width - 20, 0.5});
    separator->setBackgroundColor(kit::Color::black(0.2));
    card->addSubview(separator);
    return card;
}
