#pragma once

#include "ui/SalesProgress.h"

#include "kit/foundation/Json.h"
#include "kit/ui/AttributedText.h"
#include "kit/ui/Button.h"
#include "kit/ui/CountdownLabel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>
#include <string>

// One purchase record: the product, the period's total and the user's share count, then by the
// period's state the selling progress (with a buy-again button), the countdown to the draw, or
// the announced winner. The signed-in user's own records show it as "我"; another user's page
// shows the same row in its "TA" form. The owner targets the two buttons.
//
// When a countdown reaches zero the row posts refreshSelfIndentPublish (own records) or
// refreshOtherIndentPublish (another user's page), with "1" while the record names no winner
// yet and "0" otherwise, so that its list reloads.
class IndentListCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "indentListCellIdentifier";
    static constexpr double height = 150;

    IndentListCell();

    // `isSelf`: the signed-in user's own records, not another user's page.
    void setIndentListCellData(const kit::Json& record, bool isSelf, bool reducedMode);
    // The first occurrence of `changeStr` in the platform's red.
    static kit::AttributedText changeColorWithString(const std::string& text, const std::string& changeStr);

    const std::shared_ptr<kit::Button>& luckyNumButton() const { return luckyNumButton_; }
    const std::shared_ptr<kit::Button>& buyButton() const { return buyButton_; }
    const std::shared_ptr<kit::View>& winnerPanel() const { return winnerPanel_; }
    const std::shared_ptr<kit::View>& countdownPanel() const { return countdownPanel_; }
    const std::shared_ptr<kit::View>& underwayPanel() const { return underwayPanel_; }
    const std::shared_ptr<kit::CountdownLabel>& countdownLabel() const { return countdownLabel_; }
    const std::shared_ptr<HiProgressView>& progressView() const { return sales_.bar(); }

private:
    void setUIView();
    // Shows `panel` alone of the three state panels, the numbers button at `buttonY` beside it.
    void showPanel(const std::shared_ptr<kit::View>& panel, double buttonY);
    void showUnderway(const kit::Json& record);
    void showWinner(const kit::Json& record);

    std::shared_ptr<kit::ImageView> commodityImage_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> totalLabel_;
    std::shared_ptr<kit::Label> joinNumLabel_;
    std::shared_ptr<kit::View> winnerPanel_;
    std::shared_ptr<kit::Label> winnerLines_[4];
    std::shared_ptr<kit::View> countdownPanel_;
    std::shared_ptr<kit::CountdownLabel> countdownLabel_;
    std::shared_ptr<kit::View> underwayPanel_;
    SalesProgress sales_;
    std::shared_ptr<kit::Button> buyButton_;
    std::shared_ptr<kit::Button> luckyNumButton_;
};
