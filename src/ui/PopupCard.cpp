/*
 * Builds a centred popup card over a dimming backdrop and shows or hides both together. build adds
 * the backdrop first and the card second, so the card lies above it. create goes through
 * make_shared before build because the close button binds weak_from_this, which is empty until
 * shared ownership exists.
 */
#include "ui/PopupCard.h"

#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "ui/Style.h"
#include "ui/WhiteButton.h"

namespace {

std::shared_ptr<kit::View> rule(double y, double width) {
    auto line = kit::View::create({0, y, width, 0.5});
    line->setBackgroundColor(kit::Color::black(0.5));
    return line;
}

}  // namespace

std::shared_ptr<PopupCard> PopupCard::create(const std::shared_ptr<kit::View>& rootView, kit::Size size) {
    auto popup = std::make_shared<PopupCard>();
    popup->build(rootView, size);
    return popup;
}

void PopupCard::build(const std::shared_ptr<kit::View>& rootView, kit::Size size) {
    const kit::Rect screen = kit::Screen::main().bounds();
    backdrop_ = kit::View::create(screen);
    backdrop_->setBackgroundColor(kit::Color::black(0.3));
    backdrop_->setHidden(true);
    rootView->addSubview(backdrop_);

    // Example: on a 375×667 screen, a 300×200 card sits at (37.5, 233.5).
    card_ = kit::View::create(
        {(screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height});
    card_->setBackgroundColor(kit::Color::white());
    card_->setCornerRadius(5);
    card_->setHidden(true);
    card_->addSubview(rule(titleHeight, size.width));
    // With a height of 200, the lower rule lies at 150 and the button spans 160 to 190.
    card_->addSubview(rule(size.height - buttonStripHeight, size.width));
    auto close =
        makeWhiteButton({0, size.height - buttonStripHeight + 10, size.width, 30}, "确定", Palette::headerRed(), 15);
    close->onTap = kit::weakAction(weak_from_this(), &PopupCard::close);
    card_->addSubview(close);
    rootView->addSubview(card_);
}

void PopupCard::open() {
    backdrop_->setHidden(false);
    card_->setHidden(false);
    // Only the card pops; the backdrop appears at once.
    card_->animateKeyframeScale(0.4, {0.01, 1.1, 0.9, 1.0});
}

// Both views are only hidden, not removed, so open can show them again.
void PopupCard::close() {
    backdrop_->setHidden(true);
    card_->setHidden(true);
}
