#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "ui/PrizeCard.h"
#include "ui/ScreenWideCell.h"

#include <memory>

// One win: the product with the win badge, its title, the lucky number and the announcement
// time. Unfolded, a strip under it offers "晒单", disabled once the win has a post; the strip's
// share button is built hidden. The owner targets both buttons.
class LuckyRecordCell : public ScreenWideCell {
public:
    static constexpr const char* identifier = "LuckyRecordCellIdentifier";
    static constexpr double foldedHeight = 90;
    static constexpr double unfoldedHeight = 135;

    LuckyRecordCell();

    void setLuckyRecordCellData(const kit::Json& record, bool showBask);
    // A win already posted about ("1" as text) cannot be posted again.
    static bool isBasked(const kit::Json& record);

    const std::shared_ptr<kit::ImageView>& baskArrowImage() const { return baskArrowImage_; }
    const std::shared_ptr<kit::View>& menuBgView() const { return menuBgView_; }
    const std::shared_ptr<kit::Button>& luckyBaskButton() const { return luckyBaskButton_; }
    const std::shared_ptr<kit::Button>& shareButton() const { return shareButton_; }

private:
    void setUIView();
    void buildStrip(double width);

    std::shared_ptr<PrizeCard> card_;
    std::shared_ptr<kit::ImageView> baskArrowImage_;
    std::shared_ptr<kit::View> menuBgView_;
    std::shared_ptr<kit::Button> luckyBaskButton_;
    std::shared_ptr<kit::Button> shareButton_;
};
