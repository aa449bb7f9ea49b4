#pragma once

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "ui/CaptionedValues.h"

#include <memory>
#include <string>

// The white card of a prize row across the screen: the prize picture with a badge in its corner,
// a title of up to two lines, and two rows of a grey caption with its value beside it (the first
// value red, the second grey), above a thin line at the card's bottom.
class PrizeCard : public kit::View {
public:
    // What the picture shows until, and unless, its address loads.
    static constexpr const char* placeholder = "commodityLoad";

    struct Badge {
        const char* image;
        double size;
    };

    explicit PrizeCard(double height);
    static std::shared_ptr<PrizeCard> create(double height, Badge badge, std::string firstCaption,
                                             std::string secondCaption);

    const std::shared_ptr<kit::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& firstValue() const { return values_->value(0); }
    const std::shared_ptr<kit::Label>& secondValue() const { return values_->value(1); }

private:
    std::shared_ptr<kit::ImageView> picture_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<CaptionedValues> values_;
};
