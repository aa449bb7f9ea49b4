#include "shop/ShopCartCell.h"

#include "kit/foundation/Format.h"
#include "kit/ui/Screen.h"
#include "session/AppConfig.h"

namespace {

std::shared_ptr<kit::Label> smallLabel(kit::Rect frame, double size) {
    auto label = kit::Label::create(frame);
    label->setFont(kit::Font::system(size));
    label->setTextColor(kit::Color::black(0.8));
    return label;
}

std::shared_ptr<kit::Button> imageButton(kit::Rect frame, const char* image) {
    auto button = kit::Button::create(frame);
    button->setImage(image);
    return button;
}

}  // namespace

ShopCartCell::ShopCartCell(kit::Rect frame) : kit::TableViewCell(identifier, frame) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    initDetailsView();
}

void ShopCartCell::initDetailsView() {
    const double width = kit::Screen::main().width();
    const double s = width / 375;
    auto card = kit::View::create({0, 0, width - 10 * s, 85 * s});
    card->setBackgroundColor(kit::Color::white());
    contentView()->addSubview(card);

    commodityImageView_ = kit::ImageView::create({0, 7 * s, 71 * s, 71 * s});
    card->addSubview(commodityImageView_);
    titleLabel_ = smallLabel({75 * s, 5 * s, width - 90 * s, 20 * s}, 14);
    card->addSubview(titleLabel_);
    totalNumLabel_ = smallLabel({75 * s, 25 * s, 100 * s, 20 * s}, 12);
    card->addSubview(totalNumLabel_);
    surplusLabel_ = smallLabel({180 * s, 25 * s, 100 * s, 20 * s}, 12);
    card->addSubview(surplusLabel_);

    subNumButton_ = imageButton({80 * s, 48 * s, 30 * s, 30 * s}, "subNumImage");
    card->addSubview(subNumButton_);
    card->addSubview(kit::ImageView::create({110 * s, 48 * s, 60 * s, 30 * s}, "editNumImage"));
    editNumText_ = kit::TextField::create({110 * s, 48 * s, 60 * s, 30 * s});
    editNumText_->setTag(quantityTag);
    editNumText_->setTextAlignment(kit::TextAlignment::Center);
    editNumText_->setFont(kit::Font::system(13));
    editNumText_->setKeyboardType(kit::KeyboardType::NumberPad);
    editNumText_->setText("10");
    card->addSubview(editNumText_);
    addNumButton_ = imageButton({170 * s, 48 * s, 30 * s, 30 * s}, "addNumImage");
    card->addSubview(addNumButton_);
    deleteButton_ = imageButton({width - 55 * s, 35 * s, 30 * s, 35 * s}, "deleteShopImage");
    card->addSubview(deleteButton_);

    auto line = kit::View::create({0, 84 * s, width - 10 * s, 2});
    line->setBackgroundColor(kit::Color::rgb(245, 245, 245));
    card->addSubview(line);
}

void ShopCartCell::setShopCartInfo(const kit::Json& line) {
    commodityImageView_->setImageURL(kit::textOf(line, "img"), "commodityLoad");
    const std::string title = kit::textOf(line, "title");
    titleLabel_->setText(AppConfig::isReducedMode() ? kit::format("%@(本活动与苹果公司无关)", title) : title);
    totalNumLabel_->setText(kit::format("总需 %@", kit::textOf(line, "num")));
    surplusLabel_->setText(kit::format("剩余 %@", kit::textOf(line, "re_num")));
    editNumText_->setText(kit::textOf(line, "shopNum"));
}
