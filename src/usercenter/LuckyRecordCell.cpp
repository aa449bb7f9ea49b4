/*
 * Builds the row for one win: a PrizeCard of foldedHeight with an arrow, and under it a grey strip
 * of buttons. The cell is created at unfoldedHeight and clips its content, so the row height the
 * table gives decides whether the strip can be seen at all. setLuckyRecordCellData fills the card,
 * shows or hides the strip, turns the arrow and enables the bask button. The owner sets the
 * buttons' taps.
 */
#include "usercenter/LuckyRecordCell.h"

#include "ui/Style.h"

#include "kit/ui/Screen.h"
#include "kit/ui/Transform.h"

#include <numbers>

namespace {

// Gives both strip buttons the same look: a bold white title on a red background image with
// rounded, clipped corners, and a separate image while pressed.
std::shared_ptr<kit::Button> stripButton(kit::Rect frame, const char* title, const char* identifier) {
    auto button = kit::Button::create(frame, title);
    button->setTitleFont(kit::Font::bold(15));
    button->setTitleColor(kit::Color::white());
    button->setCornerRadius(5);
    button->setClipsToBounds(true);
    button->setBackgroundImage("redBtn");
    button->setBackgroundImage("redBtn_s", kit::Button::State::Highlighted);
    button->setIdentifier(identifier);
    return button;
}

}  // namespace

LuckyRecordCell::LuckyRecordCell() : ScreenWideCell(identifier, unfoldedHeight, kit::Color::white()) { setUIView(); }

void LuckyRecordCell::setUIView() {
    const double width = kit::Screen::main().width();
    setClipsToBounds(true);  // a folded row shows none of its strip

    card_ = PrizeCard::create(foldedHeight, {"zhongjiang", 40}, "幸运号码：", "揭晓时间：");
    contentView()->addSubview(card_);
    baskArrowImage_ = kit::ImageView::create({width - 25, 45, 12, 19}, "qianjin");
    card_->addSubview(baskArrowImage_);
    buildStrip(width);
}

void LuckyRecordCell::buildStrip(double width) {
    // The strip takes the 135 - 90 = 45 points between the folded and unfolded heights.
    constexpr double stripHeight = unfoldedHeight - foldedHeight;
    menuBgView_ = kit::View::create({0, foldedHeight, width, stripHeight});
    menuBgView_->setBackgroundColor(kit::Color::rgb(219, 219, 219));
    menuBgView_->setHidden(true);
    const double buttonWidth = scaled(130, width);
    const double buttonHeight = scaled(35, width);
    luckyBaskButton_ = stripButton(
        {(width - buttonWidth) / 2, (stripHeight - buttonHeight) / 2, buttonWidth, buttonHeight}, "晒单", "luckyBask");
    menuBgView_->addSubview(luckyBaskButton_);
    shareButton_ =
        stripButton({width - scaled(165, width), (stripHeight - buttonHeight) / 2, buttonWidth, buttonHeight}, "分享",
                    "luckyShare");
    shareButton_->setHidden(true);  // nothing offers the share to a person yet
    menuBgView_->addSubview(shareButton_);
    contentView()->addSubview(menuBgView_);
}

// Compares the status field as text, so only exactly "1" counts as posted.
bool LuckyRecordCell::isBasked(const kit::Json& record) { return kit::displayText(record, "status") == "1"; }

void LuckyRecordCell::setLuckyRecordCellData(const kit::Json& record, bool showBask) {
    card_->picture()->setImageURL(kit::displayText(record, "img"), PrizeCard::placeholder);
    card_->titleLabel()->setText(kit::displayText(record, "title"));
    card_->firstValue()->setText(kit::displayText(record, "announce_no"));
    card_->secondValue()->setText(kit::displayText(record, "announce_time"));
    // The strip is hidden as well as clipped, so a folded row shows none of it even while the
    // table animates heights.
    menuBgView_->setHidden(!showBask);
    // The arrow turns a quarter turn (pi / 2) while unfolded. Resetting it to identity keeps a
    // reused cell from keeping an earlier row's turn.
    baskArrowImage_->setTransform(showBask ? kit::Transform::rotation(std::numbers::pi / 2)
                                           : kit::Transform::identity());
    // Set on every fill, so a reused cell never carries over the enabled state of another win.
    luckyBaskButton_->setEnabled(!isBasked(record));
}
