/*
 * Builds the draw page's result block and switches it between its two states. build lays out the
 * winner rows first, then the red lucky-number strip and the red countdown panel, both at y 75.
 * The panel starts hidden, so only the strip shows, and the bottom line is added last so it draws
 * over both. showCounting and showAnnounced flip the strip, the panel and the numbers button, and
 * both end in setResultTexts, which fills the four texts and moves the numbers button beside the
 * participation count. The subviews exist only after build, which create runs, so the show methods
 * need a view made by create and not by the constructor alone.
 */
#include "catalogue/DrawResultView.h"

#include "ui/CommodityRecord.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "ui/TextMarker.h"
#include "ui/WhiteButton.h"

#include <string>

namespace {

const kit::Color kResultRed = kit::Color::rgb(238, 0, 25);
constexpr double kCountingLineY = 159.5;
// The announced line sits on the last half point of the 135-high block (134.5 + 0.5 = 135); while
// counting it drops 25 points, to 159.5.
constexpr double kAnnouncedLineY = 134.5;

}  // namespace

DrawResultView::DrawResultView(double width) : kit::View({0, 250, width, 135}) {}

std::shared_ptr<DrawResultView> DrawResultView::create(double width) {
    auto view = std::make_shared<DrawResultView>(width);
    view->build();
    return view;
}

void DrawResultView::build() {
    setBackgroundColor(kit::Color::white());
    // The block starts hidden, and none of its methods here unhide it.
    setHidden(true);
    buildWinner();
    buildLuckyStrip();
    buildCountdown();
    itemLineView1_ = kit::View::create({0, kAnnouncedLineY, frame().width, 0.5});
    itemLineView1_->setBackgroundColor(kit::Color::black(0.2));
    addSubview(itemLineView1_);
}

void DrawResultView::buildWinner() {
    const double w = frame().width;
    const kit::Color text = kit::Color::black(0.6);
    winnerHeadImage_ = kit::ImageView::create({10, 10, 40, 40}, "head");
    addSubview(winnerHeadImage_);
    addSubview(kit::ImageView::create({0, 0, 50, 50}, "tag_winner"));
    beforewinerImage_ = kit::ImageView::create({w - 25, 0, 18, 50}, "beforewiner");
    addSubview(beforewinerImage_);

    accountLabel_ = styledLabel({65, 8, w - 120, 20}, kit::Font::system(13), text);
    accountLabel_->setUserInteractionEnabled(true);
    addSubview(accountLabel_);
    numLabel_ = styledLabel({65, 30, w - 120, 20}, kit::Font::system(13), text);
    addSubview(numLabel_);
    luckyNumButton_ = makeWhiteButton({w - 130, 7, 80, 20}, "查看TA的号码", Palette::nameBlue(), 13);
    addSubview(luckyNumButton_);
    timeLabel_ = styledLabel({65, 48, w - 100, 20}, kit::Font::system(13), text);
    addSubview(timeLabel_);
}

void DrawResultView::buildLuckyStrip() {
    const double w = frame().width;
    indentView_ = kit::View::create({0, 75, w, 45});
    indentView_->setBackgroundColor(kResultRed);
    luckNumLabel_ = styledLabel({10, 10, w - 60, 25}, kit::Font::bold(15), kit::Color::white());
    indentView_->addSubview(luckNumLabel_);
    calculateButton_ = makeWhiteButton({w - 110, 7, 100, 30}, "查看计算详情", kResultRed, 13);
    indentView_->addSubview(calculateButton_);
    addSubview(indentView_);
}

void DrawResultView::buildCountdown() {
    const double w = frame().width;
    // It has the same top as the strip but is 70 high instead of 45, so it also covers where the
    // strip would be; it starts hidden.
    countDowmView_ = kit::View::create({0, 75, w, 70});
    countDowmView_->setBackgroundColor(kResultRed);
    countDowmView_->setHidden(true);
    // The title (90 wide) and the timer (80 wide) start at (w − 160) / 2; at w 375 the title
    // starts at 107.5 and the timer at 197.5.
    countDowmView_->addSubview(
        styledLabel({(w - 160) / 2, 15, 90, 20}, kit::Font::bold(15), kit::Color::white(), "揭晓倒计时："));
    countDowmTimer_ = kit::CountdownLabel::create({(w - 160) / 2 + 90, 15, 80, 20});
    countDowmTimer_->setFont(kit::Font::bold(18));
    countDowmTimer_->setTextColor(kit::Color::white());
    countDowmTimer_->setText("02:07:47");
    countDowmView_->addSubview(countDowmTimer_);
    auto wish =
        styledLabel({(w - 200) / 2, 40, 200, 20}, kit::Font::bold(14), kit::Color::white(), "相信美好的事即将发生");
    wish->setTextAlignment(kit::TextAlignment::Center);
    countDowmView_->addSubview(wish);
    addSubview(countDowmView_);
}

void DrawResultView::showState(DetailsState state) {
    // Only these two states change the mark; any other state leaves the current image.
    if (state == DetailsState::closedCounting) beforewinerImage_->setImageNamed("openwiner");
    if (state == DetailsState::closedAnnounced) beforewinerImage_->setImageNamed("");
}

void DrawResultView::showCounting(std::int64_t announceTime, std::function<void()> ended) {
    itemLineView1_->setFrame({0, kCountingLineY, frame().width, 0.5});
    indentView_->setHidden(true);
    countDowmView_->setHidden(false);
    luckyNumButton_->setHidden(true);
    // Resetting first stops any countdown an earlier call started before the new one begins.
    countDowmTimer_->reset();
    // To the announcement itself, so that the refresh at its end finds the winner drawn.
    countDowmTimer_->start(static_cast<double>(announceTime), std::move(ended));
    // Every value shows the record's unknown marker until the draw is announced.
    const std::string unknown(CommodityRecord::unknownValue);
    setResultTexts(unknown, unknown, unknown, unknown);
    winnerHeadImage_->setImageNamed("userhead");
}

void DrawResultView::showAnnounced(const kit::Json& answer, bool selling) {
    indentView_->setHidden(false);
    countDowmView_->setHidden(true);
    // The numbers button appears only when the answer has a winner name to look up.
    luckyNumButton_->setHidden(kit::displayText(answer, "announce_name").empty());
    if (kit::displayText(answer, "announce_no").empty()) calculateButton_->setHidden(true);
    winnerHeadImage_->setImageURL(kit::displayText(answer, "announce_img"));
    if (!selling) itemLineView1_->setFrame({0, kAnnouncedLineY, frame().width, 0.5});
    setResultTexts(
        CommodityRecord::announcedText(answer, "announce_name"), CommodityRecord::announcedText(answer, "announce_num"),
        CommodityRecord::announcedText(answer, "announce_time"), CommodityRecord::announcedText(answer, "announce_no"));
}

void DrawResultView::setResultTexts(const std::string& name, const std::string& count, const std::string& time,
                                    const std::string& luckyNumber) {
    accountLabel_->setAttributedText(TextMarker::colorFrom("获奖账户：" + name, "：", Palette::nameBlue()));
    numLabel_->setText("本期参与：" + count + " 次");
    numLabel_->sizeToFit();
    // numLabel_ starts at x 65, so x = width + 70 leaves 5 points after the fitted count; a count
    // label 110 wide puts the button at x 180.
    luckyNumButton_->setFrame({numLabel_->frame().width + 70, 28, 100, 20});
    timeLabel_->setText("揭晓时间：" + time);
    luckNumLabel_->setText("幸运号码:" + luckyNumber);
}
