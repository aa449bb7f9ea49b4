/*
 * Builds a purchase-record row once, with three overlapping state panels placed at the same spot
 * under the title and counts, then fills it for each record. setIndentListCellData sets the shared
 * texts and button identifiers, then picks one panel. Underway records show sales progress; other
 * records show a countdown if AnnouncementCountdown binds one, and the winner lines if not.
 * showPanel hides the other two panels and moves the numbers button.
 */
#include "ui/IndentListCell.h"

#include "ui/AnnouncementCountdown.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "ui/TextMarker.h"
#include "ui/UiNotifications.h"
#include "ui/WhiteButton.h"

#include "kit/foundation/Format.h"
#include "kit/ui/Screen.h"

namespace {

// Returns a system-font label of the given size and colour, built through styledLabel.
std::shared_ptr<kit::Label> lineLabel(kit::Rect frame, double fontSize, kit::Color color) {
    return styledLabel(frame, kit::Font::system(fontSize), color);
}

}  // namespace

// All subviews are built at construction; a reused cell only receives new data through
// setIndentListCellData.
IndentListCell::IndentListCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), height}) {
    setUIView();
}

void IndentListCell::setUIView() {
    const double width = kit::Screen::main().width();
    // Panels start at x 85, right of the 75-point image, so they span the remaining width less 85.
    const double panelWidth = width - 85;
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::None);

    commodityImage_ = kit::ImageView::create({5, 10, 75, 75});
    contentView()->addSubview(commodityImage_);
    titleLabel_ = lineLabel({85, 8, width - 90, 40}, 14, kit::Color::black());
    titleLabel_->setNumberOfLines(2);
    contentView()->addSubview(titleLabel_);
    totalLabel_ = lineLabel({85, 45, (width - 90) / 2, 20}, 13, Palette::quietGrey());
    contentView()->addSubview(totalLabel_);
    joinNumLabel_ = lineLabel({85 + (width - 90) / 2, 45, (width - 90) / 2, 20}, 13, Palette::quietGrey());
    contentView()->addSubview(joinNumLabel_);

    winnerPanel_ = kit::View::create({85, 65, panelWidth, 80});
    // Four 20-point lines stacked to fill the 80-point winner panel.
    for (int line = 0; line < 4; ++line) {
        winnerLines_[line] = lineLabel({0, 20.0 * line, width - 90, 20}, 12, kit::Color::black(0.6));
        winnerPanel_->addSubview(winnerLines_[line]);
    }
    contentView()->addSubview(winnerPanel_);

    // The countdown and underway panels share the winner panel's frame; showPanel decides which
    // one is visible.
    countdownPanel_ = kit::View::create({85, 65, panelWidth, 80});
    auto caption = lineLabel({scaled(10), scaled(20), 100, scaled(20)}, 15, kit::Color::black(0.8));
    caption->setText("倒计时：");
    countdownPanel_->addSubview(caption);
    countdownLabel_ = kit::CountdownLabel::create({50, scaled(50), 100, 30});
    countdownLabel_->setFont(kit::Font::system(13));
    countdownLabel_->setTextColor(kit::Color::red());
    countdownPanel_->addSubview(countdownLabel_);
    contentView()->addSubview(countdownPanel_);

    underwayPanel_ = kit::View::create({85, 65, panelWidth, 80});
    underwayPanel_->setBackgroundColor(kit::Color::white());
    // The bar stops 70 points short of the panel's right edge, leaving room for the 35-point buy
    // button at panelWidth-50.
    sales_.addTo(*underwayPanel_, {.bar = {0, 15, panelWidth - 70, 8},
                                   .counts = {0, 30, panelWidth - 60, 20},
                                   .countColor = kit::Color::lightGray()});
    buyButton_ = kit::Button::create({panelWidth - 50, 5, 35, 35});
    buyButton_->setImage("gouwuche");
    underwayPanel_->addSubview(buyButton_);
    contentView()->addSubview(underwayPanel_);

    // Its y is set per state by showPanel; 100 here is only the starting position.
    luckyNumButton_ = makeWhiteButton({width - 100, 100, 90, 20}, {}, Palette::nameBlue(), 13);
    contentView()->addSubview(luckyNumButton_);

    auto separator = kit::View::create({20, 149.5, width - 20, 0.5});
    separator->setBackgroundColor(kit::Color::black(0.2));
    contentView()->addSubview(separator);
}

kit::AttributedText IndentListCell::changeColorWithString(const std::string& text, const std::string& changeStr) {
    return TextMarker::colorFirst(text, changeStr, kit::Color::red());
}

void IndentListCell::setIndentListCellData(const kit::Json& record, bool isSelf, bool reducedMode) {
    const std::string pnId = kit::displayText(record, "pn_id");
    commodityImage_->setImageURL(kit::displayText(record, "img"));
    titleLabel_->setText(CommodityRecord::displayTitle(record, reducedMode));
    totalLabel_->setText(kit::format("总需:%@人次", kit::displayText(record, "num")));
    const std::string selfNum = kit::displayText(record, "self_num");
    joinNumLabel_->setAttributedText(
        changeColorWithString(kit::format(isSelf ? "我参与次数:%@次" : "TA参与次数:%@次", selfNum), selfNum));
    luckyNumButton_->setTitle(isSelf ? "查看我的号码" : "查看TA的号码");
    // Identifiers carry the record's pn_id, which tells these buttons apart across rows.
    luckyNumButton_->setIdentifier("lucky-" + pnId);
    buyButton_->setIdentifier("rebuy-" + pnId);

    // Underway records return early, skipping both the countdown and the winner panels.
    if (kit::displayText(record, "type") == "underway") return showUnderway(record);
    const char* ended = isSelf ? UiNotifications::refreshSelfIndentPublish : UiNotifications::refreshOtherIndentPublish;
    // The object says whether the shop still has to name the winner.
    if (AnnouncementCountdown::bind(
            *countdownLabel_, record,
            AnnouncementCountdown::posting(ended, CommodityRecord::hasWinner(record) ? "0" : "1")))
        return showPanel(countdownPanel_, 100);
    showWinner(record);
}

void IndentListCell::showPanel(const std::shared_ptr<kit::View>& panel, double buttonY) {
    luckyNumButton_->setFrame({luckyNumButton_->frame().x, buttonY, 90, 20});
    // Comparing the shared pointers by identity hides every panel except the chosen one.
    for (const auto& state : {underwayPanel_, countdownPanel_, winnerPanel_}) state->setHidden(state != panel);
}

void IndentListCell::showUnderway(const kit::Json& record) {
    // A reused row must not post the end of a countdown it no longer shows.
    countdownLabel_->reset();
    showPanel(underwayPanel_, 120);
    sales_.show(record);
}

void IndentListCell::showWinner(const kit::Json& record) {
    showPanel(winnerPanel_, 105);
    // All four lines are rewritten each time, so a reused row never keeps a previous record's
    // winner.
    winnerLines_[0]->setText(kit::format("获 奖 者 ：%@", CommodityRecord::announcedText(record, "announce_name")));
    winnerLines_[1]->setText(kit::format("幸运号码：%@", CommodityRecord::announcedText(record, "announce_no")));
    winnerLines_[2]->setText(kit::format("本期参与：%@", CommodityRecord::announcedText(record, "announce_num")));
    winnerLines_[3]->setText(kit::format("揭晓时间：%@", CommodityRecord::announcedText(record, "announce_time")));
}
