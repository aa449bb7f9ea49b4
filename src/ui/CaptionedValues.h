#pragma once

#include "kit/ui/Geometry.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

#include <memory>
#include <string>
#include <vector>

// A column of small grey captions, each with its value beside it, as the prize rows show a win's
// facts: 12-point texts, one row every 20 points, the first value red and the others grey. The
// owner writes the values.
class CaptionedValues : public kit::View {
public:
    static constexpr double rowHeight = 20;
    static constexpr double captionWidth = 60;

    explicit CaptionedValues(kit::Rect frame);
    // One row a caption, from `origin` down; the values end 5 points short of `width`.
    static std::shared_ptr<CaptionedValues> create(kit::Point origin, double width,
                                                   const std::vector<std::string>& captions);

    // The value beside the caption of `row`.
    const std::shared_ptr<kit::Label>& value(size_t row) const { return values_.at(row); }

private:
    std::shared_ptr<kit::Label> addSmallLabel(kit::Rect frame, kit::Color color, std::string text = {});

    std::vector<std::shared_ptr<kit::Label>> values_;
};
