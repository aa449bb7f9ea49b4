/*
 * Lays out captioned value rows and keeps their value labels for the owner to fill in.
 */
#include "ui/CaptionedValues.h"

#include "ui/StyledLabel.h"

CaptionedValues::CaptionedValues(kit::Rect frame) : kit::View(frame) {}

std::shared_ptr<CaptionedValues> CaptionedValues::create(kit::Point origin, double width,
                                                         const std::vector<std::string>& captions) {
    // The frame is exactly as tall as its rows: three captions give 60 points and none give 0.
    const double height = rowHeight * static_cast<double>(captions.size());
    auto column = std::make_shared<CaptionedValues>(kit::Rect{origin.x, origin.y, width, height});
    const kit::Color grey = kit::Color::black(0.6);
    double y = 0;
    for (const std::string& caption : captions) {
        column->addSmallLabel({0, y, captionWidth, rowHeight}, grey, caption);
        // values_ is still empty only on the first row, so only the first value is red.
        const kit::Color valueColor = column->values_.empty() ? kit::Color::red() : grey;
        column->values_.push_back(
            column->addSmallLabel({captionWidth, y, width - captionWidth - 5, rowHeight}, valueColor));
        y += rowHeight;
    }
    return column;
}

// Each label is 12-point system text added to this view and returned to the caller.
std::shared_ptr<kit::Label> CaptionedValues::addSmallLabel(kit::Rect frame, kit::Color color, std::string text) {
    auto label = styledLabel(frame, kit::Font::system(12), color, std::move(text));
    addSubview(label);
    return label;
}
