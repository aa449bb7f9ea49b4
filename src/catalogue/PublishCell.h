#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/CountdownLabel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

#include <memory>

// A latest-announced tile: picture and title, then either the countdown to the announcement or
// the winner block. The countdown belongs to the record shown: a new fill or a reuse stops it.
class PublishCell : public kit::CollectionViewCell {
public:
    static constexpr const char* identifier = "publishCellIdentifier";

    explicit PublishCell(kit::Rect frame);
    static std::shared_ptr<PublishCell> create(kit::Rect frame);
    std::string_view kind() const override { return "PublishCell"; }

    // Fills the tile; a running countdown posts `refreshPublishList` with `index` when it ends.
    void setPublishInfo(const kit::Json& record, int index, bool reducedMode);
    void prepareForReuse() override;

    const std::shared_ptr<kit::ImageView>& commodityImageView() const { return commodityImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::View>& userInfoView() const { return userInfoView_; }
    const std::shared_ptr<kit::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<kit::Label>& luckyNumLabel() const { return luckyNumLabel_; }
    const std::shared_ptr<kit::Label>& joinNumLabel() const { return joinNumLabel_; }
    const std::shared_ptr<kit::Label>& publishTimeLabel() const { return publishTimeLabel_; }
    const std::shared_ptr<kit::View>& countDownView() const { return countDownView_; }
    const std::shared_ptr<kit::CountdownLabel>& countDownLabel() const { return countDownLabel_; }

private:
    void initDetailsView();

    std::shared_ptr<kit::ImageView> commodityImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::View> userInfoView_;
    std::shared_ptr<kit::Label> userNameLabel_;
    std::shared_ptr<kit::Label> luckyNumLabel_;
    std::shared_ptr<kit::Label> joinNumLabel_;
    std::shared_ptr<kit::Label> publishTimeLabel_;
    std::shared_ptr<kit::View> countDownView_;
    std::shared_ptr<kit::CountdownLabel> countDownLabel_;
};
