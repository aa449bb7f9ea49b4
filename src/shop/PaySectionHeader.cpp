/*
 * Builds a tappable section header whose arrow follows its folded state. create lays out the
 * title, a right-aligned amount label and the arrow, then wires a tap to toggle. toggle flips the
 * state, turns the arrow and runs onToggle.
 */
#include "shop/PaySectionHeader.h"

#include "ui/Style.h"

#include "kit/ui/WeakAction.h"

#include <cmath>

namespace {
// Unfolded shows the arrow image rotated a quarter turn (pi/2); folded shows it untransformed.
kit::Transform arrowTurn(bool folded) { return folded ? kit::Transform() : kit::Transform::rotation(M_PI / 2); }
}  // namespace

PaySectionHeader::PaySectionHeader(double width) : kit::View({0, 0, width, height}) {}

std::shared_ptr<PaySectionHeader> PaySectionHeader::create(double width, const char* title, double titleWidth) {
    auto header = std::make_shared<PaySectionHeader>(width);
    header->setBackgroundColor(kit::Color::white());
    auto label = kit::Label::create({10, 7.5, titleWidth, 30}, title);
    label->setFont(kit::Font::system(scaledNarrow(14)));
    header->addSubview(label);
    // The amount label spans width - 235 to width - 35, so it ends before the arrow, which starts
    // at width - 25.
    header->amountLabel_ = kit::Label::create({width - 235, 7.5, 200, 30});
    header->amountLabel_->setTextAlignment(kit::TextAlignment::Right);
    header->addSubview(header->amountLabel_);
    header->arrow_ = kit::ImageView::create({width - 25, 13, 12, 19}, "qianjin");
    header->arrow_->setTransform(arrowTurn(false));
    header->addSubview(header->arrow_);
    // The tap action holds the header weakly, so the header's own recognizer does not keep the
    // header alive.
    header->addTapRecognizer(kit::weakAction(header->weakAs<PaySectionHeader>(), &PaySectionHeader::toggle));
    return header;
}

void PaySectionHeader::toggle() {
    folded_ = !folded_;
    arrow_->setTransform(arrowTurn(folded_));
    if (onToggle) onToggle();
}
