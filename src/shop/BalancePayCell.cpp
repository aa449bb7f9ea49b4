/*
 * Lays out a 45-point white row with a top hairline, a title whose balance figure is red, a
 * right-aligned coin amount and a switch button. The balance is read from the signed-in user once,
 * at construction. setBalancePayCellInfo later sets the switch image and shows the amount only
 * while coin payment is on.
 */
#include "shop/BalancePayCell.h"

#include "kit/foundation/Format.h"
#include "kit/ui/Screen.h"
#include "session/SignedInUser.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "ui/TextMarker.h"

BalancePayCell::BalancePayCell(kit::Rect frame) : kit::TableViewCell(identifier, frame) {
    setSelectionStyle(SelectionStyle::None);
    const double width = kit::Screen::main().width();
    auto row = kit::View::create({0, 0, width, 45});
    row->setBackgroundColor(kit::Color::white());
    contentView()->addSubview(row);
    auto line = kit::View::create({0, 0, width, 1});
    line->setBackgroundColor(kit::Color::black(0.1));
    row->addSubview(line);

    const std::string balance = std::to_string(SignedInUser::money());
    auto title = kit::Label::create({10, 7.5, 200, 30});
    title->setFont(kit::Font::system(scaledNarrow(14)));
    title->setAttributedText(
        TextMarker::colorFirst(kit::format("夺宝币支付（夺宝币 %@）", balance), balance, kit::Color::red()));
    row->addSubview(title);
    // The amount label spans width - 235 to width - 35, ending just left of the 30-point button at
    // width - 33.
    balnaceLabel_ = styledLabel({width - 235, 7.5, 200, 30}, kit::Font::system(scaledNarrow(14)), Palette::amountRed());
    balnaceLabel_->setTextAlignment(kit::TextAlignment::Right);
    row->addSubview(balnaceLabel_);
    balnaceButton_ = kit::Button::create({width - 33, 7.5, 30, 30});
    row->addSubview(balnaceButton_);
}

void BalancePayCell::setBalancePayCellInfo(bool isBalancePay, int coins) {
    balnaceButton_->setImage(isBalancePay ? "bill_order_pay_select" : "bill_order_pay_unselect");
    balnaceLabel_->setHidden(!isBalancePay);
    // The text is set even while the label is hidden, so it is already right when the switch turns
    // on.
    balnaceLabel_->setText(kit::format("%d 夺宝币", coins));
}
