/*
 * A 50-high table cell as wide as the main screen, showing two centred lines on the rule red: the
 * closing time, set by setLastTimeCellData, and a fixed caption.
 */
#include "catalogue/LastTimeCell.h"

#include "kit/ui/Screen.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

namespace {

std::shared_ptr<kit::Label> centredLine(double y, double width, std::string text) {
    // The label is inset 20 points on both sides, and its font size scales with the width.
    auto label = styledLabel({20, y, width - 40, 20}, kit::Font::named("HelveticaNeue", scaledNarrow(12, width)),
                             Palette::ruleText(), std::move(text));
    label->setTextAlignment(kit::TextAlignment::Center);
    return label;
}

}  // namespace

LastTimeCell::LastTimeCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), 50}) {
    const double w = kit::Screen::main().width();
    // Blank until setLastTimeCellData fills it.
    timeLabel_ = centredLine(8, w, "");
    contentView()->addSubview(timeLabel_);
    contentView()->addSubview(centredLine(25, w, "最后 50 条全站购买时间记录"));
    contentView()->setBackgroundColor(Palette::ruleRed());
    setSelectionStyle(SelectionStyle::None);
}

std::shared_ptr<LastTimeCell> LastTimeCell::create() { return std::make_shared<LastTimeCell>(); }

void LastTimeCell::setLastTimeCellData(const std::string& publishTime) {
    timeLabel_->setText("截止揭晓时间 " + publishTime);
}
