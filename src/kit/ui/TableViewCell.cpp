/*
 * A table row's view: a white cell whose contentView holds a text label, a detail label and an
 * image view, each made only when first asked for. layoutSubviews places them at fixed margins
 * beside an optional accessory. Each getter and setAccessory lays the cell out again at once, so
 * frames are right in whatever order they are called.
 */
#include "kit/ui/TableViewCell.h"

#include <algorithm>

namespace kit {

TableViewCell::TableViewCell(std::string reuseIdentifier, Rect frame)
    : ListCell(std::move(reuseIdentifier), frame), contentView_(View::create({0, 0, frame.width, frame.height})) {
    setBackgroundColor(Color::white());
    addSubview(contentView_);
}

std::shared_ptr<TableViewCell> TableViewCell::create(std::string reuseIdentifier, Rect frame) {
    return std::make_shared<TableViewCell>(std::move(reuseIdentifier), frame);
}

const std::shared_ptr<Label>& TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = Label::create();
        textLabel_->setFont(Font::system(16));
        contentView_->addSubview(textLabel_);
        layoutSubviews();
    }
    return textLabel_;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
    if (!detailTextLabel_) {
        detailTextLabel_ = Label::create();
        detailTextLabel_->setFont(Font::system(14));
        detailTextLabel_->setTextColor(Color::gray());
        detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        layoutSubviews();
    }
    return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = ImageView::create();
        contentView_->addSubview(imageView_);
        layoutSubviews();
    }
    return imageView_;
}

void TableViewCell::setAccessory(Accessory accessory) {
    accessory_ = accessory;
    layoutSubviews();
    setNeedsDisplay();
}

void TableViewCell::layoutSubviews() {
    double w = frame().width, h = frame().height;
    // An accessory takes 30 at the right edge, from both the content view and the text.
    double accessoryWidth = accessory_ == Accessory::None ? 0 : 30;
    contentView_->setFrame({0, 0, w - accessoryWidth, h});
    double x = 15;
    if (imageView_) {
        // The image is square and inset 7 from top and bottom: a 44-high row gives a side of 30,
        // and the text starts at 15 + 30 + 10 = 55.
        double side = std::max(0.0, h - 14);
        imageView_->setFrame({15, 7, side, side});
        x += side + 10;
    }
    double textWidth = std::max(0.0, w - accessoryWidth - x - 15);
    // With a detail label, the text label takes the first 60% and the right-aligned detail label
    // the last 60%. At width 320 with that image, textWidth is 250, giving text 55–205 and detail
    // 155–305.
    if (textLabel_) textLabel_->setFrame({x, 0, detailTextLabel_ ? textWidth * 0.6 : textWidth, h});
    if (detailTextLabel_) detailTextLabel_->setFrame({x + textWidth * 0.4, 0, textWidth * 0.6, h});
}

}  // namespace kit
