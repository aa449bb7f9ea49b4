/*
 * Builds one calculation-record row, 40 high and as wide as the screen. Four centred labels of a
 * quarter width each show the record's date, time, yiju and user values in that order. Three
 * dividers are shown or hidden together on each fill.
 */
#include "catalogue/PublishLuckyCell.h"

#include "kit/ui/Screen.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"

namespace {
constexpr double kHeight = 40;
// The order must match the columns: column k shows kColumnKeys[k].
constexpr const char* kColumnKeys[] = {"date", "time", "yiju", "user"};
}  // namespace

PublishLuckyCell::PublishLuckyCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), kHeight}) {
    const double w = kit::Screen::main().width();
    const kit::Font font = kit::Font::named("HelveticaNeue", scaledNarrow(12));
    for (size_t k = 0; k < columns_.size(); ++k) {
        // Column k starts at k * w / 4. For w = 320 the columns start at 0, 80, 160 and 240, each
        // 80 wide.
        auto label = kit::Label::create({k * w / 4, 5, w / 4, 30});
        label->setFont(font);
        label->setTextAlignment(kit::TextAlignment::Center);
        // Only the date column is black; the other three are grey.
        label->setTextColor(k == 0 ? kit::Color::black() : Palette::quietGrey());
        contentView()->addSubview(label);
        columns_[k] = label;
    }
    auto centreLine = kit::ImageView::create({w / 2, 0, 4, kHeight}, "calucellline");  // centred at W/2 + 2
    // Each side line is 0.5 wide and starts 0.5 before the quarter boundary, so its right edge
    // sits on the column border.
    auto leftLine = kit::View::create({w / 4 - 0.5, 0, 0.5, kHeight});
    auto rightLine = kit::View::create({3 * w / 4 - 0.5, 0, 0.5, kHeight});
    leftLine->setBackgroundColor(kit::Color::black(0.2));
    rightLine->setBackgroundColor(kit::Color::black(0.2));
    dividers_ = {centreLine, leftLine, rightLine};
    for (const auto& divider : dividers_) contentView()->addSubview(divider);
    setSelectionStyle(SelectionStyle::None);
}

std::shared_ptr<PublishLuckyCell> PublishLuckyCell::create() { return std::make_shared<PublishLuckyCell>(); }

void PublishLuckyCell::setPublishLuckyCellData(const kit::Json& record, bool hideLine) {
    for (size_t k = 0; k < columns_.size(); ++k) columns_[k]->setText(kit::displayText(record, kColumnKeys[k]));
    for (const auto& divider : dividers_) divider->setHidden(hideLine);
}
