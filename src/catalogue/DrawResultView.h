#pragma once

#include "catalogue/DetailsLayout.h"
#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/CountdownLabel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>

// The draw page's result block: a winner's avatar, name, share count and announcement time over
// a red strip with the lucky number, or, while the period counts down to its draw, the countdown
// in that strip and "???" for every value. The draw page binds the name, the numbers button and
// the calculation button.
class DrawResultView : public kit::View {
public:
    explicit DrawResultView(double width);
    static std::shared_ptr<DrawResultView> create(double width);

    // The mark at the block's right edge for the page's state.
    void showState(DetailsState state);
    // Counts down to `announceTime` (seconds since the epoch); `ended` runs at the draw.
    void showCounting(std::int64_t announceTime, std::function<void()> ended);
    // The winner of `answer`. While the product sells the block shows the previous period's
    // winner and keeps its bottom line where it was.
    void showAnnounced(const kit::Json& answer, bool selling);
    // Stops a running countdown for good.
    void stopCountdown() { countDowmTimer_->reset(); }

    const std::shared_ptr<kit::Label>& accountLabel() const { return accountLabel_; }
    const std::shared_ptr<kit::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& luckNumLabel() const { return luckNumLabel_; }
    const std::shared_ptr<kit::Button>& luckyNumButton() const { return luckyNumButton_; }
    const std::shared_ptr<kit::Button>& calculateButton() const { return calculateButton_; }
    const std::shared_ptr<kit::View>& indentView() const { return indentView_; }
    const std::shared_ptr<kit::View>& countDowmView() const { return countDowmView_; }
    const std::shared_ptr<kit::CountdownLabel>& countDowmTimer() const { return countDowmTimer_; }
    const std::shared_ptr<kit::ImageView>& winnerHeadImage() const { return winnerHeadImage_; }
    const std::shared_ptr<kit::ImageView>& beforewinerImage() const { return beforewinerImage_; }
    const std::shared_ptr<kit::View>& itemLineView1() const { return itemLineView1_; }

private:
    void build();
    void buildWinner();
    void buildLuckyStrip();
    void buildCountdown();
    void setResultTexts(const std::string& name, const std::string& count, const std::string& time,
                        const std::string& luckyNumber);

    std::shared_ptr<kit::ImageView> winnerHeadImage_;
    std::shared_ptr<kit::ImageView> beforewinerImage_;
    std::shared_ptr<kit::Label> accountLabel_;
    std::shared_ptr<kit::Label> numLabel_;
    std::shared_ptr<kit::Button> luckyNumButton_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::View> indentView_;
    std::shared_ptr<kit::Label> luckNumLabel_;
    std::shared_ptr<kit::Button> calculateButton_;
    std::shared_ptr<kit::View> countDowmView_;
    std::shared_ptr<kit::CountdownLabel> countDowmTimer_;
    std::shared_ptr<kit::View> itemLineView1_;
};
