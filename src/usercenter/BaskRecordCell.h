#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "ui/ScreenWideCell.h"

#include <memory>

// One bask post on a white card: the product's title, the winner and the post's time, the first
// photo and the start of the text (at most 60 points of it; the detail shows it whole).
class BaskRecordCell : public ScreenWideCell {
public:
    static constexpr const char* identifier = "BaskRecordCellIdentifier";
    static constexpr double height = 145;
    static constexpr double maxTextHeight = 60;

    explicit BaskRecordCell(const char* reuseIdentifier = identifier);

    void setBaskRecordCellData(const kit::Json& record);
    // The first photo address of `bask_img`, "" when there is none.
    static std::string firstPhoto(const kit::Json& record);

    const std::shared_ptr<kit::Label>& textLabel() const { return textLabel_; }

private:
    void setUIView();

    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::ImageView> photoView_;
    std::shared_ptr<kit::Label> textLabel_;
};
