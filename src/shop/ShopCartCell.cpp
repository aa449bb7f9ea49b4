/*
 * Builds and fills one cart row. The constructor makes the cell clear and lays out a white card
 * with the picture, title, total and remaining counts, minus / quantity / plus controls and a
 * delete button, all in scaled sizes. setShopCartInfo fills these from one cart line. It gives
 * each control an identifier carrying the product id, because every row uses the same control
 * pictures.
 */
#include "shop/ShopCartCell.h"

#include "kit/foundation/Format.h"
#include "kit/ui/Screen.h"
#include "session/AppConfig.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

namespace {

// Shared style for the three text labels; only the font size differs.
std::shared_ptr<kit::Label> smallLabel(kit::Rect frame, double size) {
    return styledLabel(frame, kit::Font::system(size), kit::Color::black(0.8));
}

std::shared_ptr<kit::Button> imageButton(kit::Rect frame, const char* image) {
    auto button = kit::Button::create(frame);
    button->setImage(image);
    return button;
}

}  // namespace

ShopCartCell::ShopCartCell(kit::Rect frame) : kit::TableViewCell(identifier, frame) {
    setSelectionStyle(SelectionStyle::None);
    // The clear background lets the screen colour show beside the card, which is scaled(10)
    // narrower than the screen.
    setBackgroundColor(kit::Color::clear());
    initDetailsView();
}

void ShopCartCell::initDetailsView() {
    const double width = kit::Screen::main().width();
    auto card = kit::View::create({0, 0, width - scaled(10), scaled(85)});
    card->setBackgroundColor(kit::Color::white());
    contentView()->addSubview(card);

    commodityImageView_ = kit::ImageView::create({0, scaled(7), scaled(71), scaled(71)});
    card->addSubview(commodityImageView_);
    titleLabel_ = smallLabel({scaled(75), scaled(5), width - scaled(90), scaled(20)}, 14);
    card->addSubview(titleLabel_);
    totalNumLabel_ = smallLabel({scaled(75), scaled(25), scaled(100), scaled(20)}, 12);
    card->addSubview(totalNumLabel_);
    surplusLabel_ = smallLabel({scaled(180), scaled(25), scaled(100), scaled(20)}, 12);
    card->addSubview(surplusLabel_);

    subNumButton_ = imageButton({scaled(80), scaled(48), scaled(30), scaled(30)}, "subNumImage");
    card->addSubview(subNumButton_);
    // The edit picture has the same frame as the text field added next, so it sits under the field
    // as the field's background.
    card->addSubview(kit::ImageView::create({scaled(110), scaled(48), scaled(60), scaled(30)}, "editNumImage"));
    editNumText_ = kit::TextField::create({scaled(110), scaled(48), scaled(60), scaled(30)});
    // The field is tagged with quantityTag, so it can be told apart from the other views by its
    // tag.
    editNumText_->setTag(quantityTag);
    editNumText_->setTextAlignment(kit::TextAlignment::Center);
    editNumText_->setFont(kit::Font::system(13));
    editNumText_->setKeyboardType(kit::KeyboardType::NumberPad);
    // "10" shows only until setShopCartInfo replaces it with the line's shopNum.
    editNumText_->setText("10");
    card->addSubview(editNumText_);
    addNumButton_ = imageButton({scaled(170), scaled(48), scaled(30), scaled(30)}, "addNumImage");
    card->addSubview(addNumButton_);
    // The delete button sits scaled(55) in from the screen's right edge, inside the card.
    deleteButton_ = imageButton({width - scaled(55), scaled(35), scaled(30), scaled(35)}, "deleteShopImage");
    card->addSubview(deleteButton_);

    // A 2-high line along the card's bottom in the screen background colour separates one row from
    // the next.
    auto line = kit::View::create({0, scaled(84), width - scaled(10), 2});
    line->setBackgroundColor(Palette::screenBackground());
    card->addSubview(line);
}

void ShopCartCell::setShopCartInfo(const kit::Json& line) {
    commodityImageView_->setImageURL(kit::displayText(line, "img"), "commodityLoad");
    const std::string title = kit::displayText(line, "title");
    // In reduced mode, a fixed suffix is appended to the title.
    titleLabel_->setText(AppConfig::isReducedMode() ? kit::format("%@(本活动与苹果公司无关)", title) : title);
    totalNumLabel_->setText(kit::format("总需 %@", kit::displayText(line, "num")));
    surplusLabel_->setText(kit::format("剩余 %@", kit::displayText(line, "re_num")));
    // The quantity field shows the line's shopNum, replacing the constructor's default.
    editNumText_->setText(kit::displayText(line, "shopNum"));
    // Every row has the same pictures: the product names its controls apart.
    const std::string product = kit::displayText(line, "p_id");
    // For a p_id of 42, the controls become "subNumImage-42", "addNumImage-42",
    // "deleteShopImage-42" and "quantity-42".
    subNumButton_->setIdentifier("subNumImage-" + product);
    addNumButton_->setIdentifier("addNumImage-" + product);
    deleteButton_->setIdentifier("deleteShopImage-" + product);
    editNumText_->setIdentifier("quantity-" + product);
}
