#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/ui/AttributedText.h"
#include "kit/ui/Font.h"
#include "kit/ui/TextLayout.h"
#include "kit/ui/TextStyle.h"
#include "kit/ui/View.h"

namespace kit {

// Read-only text: plain or attributed, one or more lines, optionally shrunk to fit its width.
class Label : public View {
public:
    explicit Label(Rect frame = {});
    static std::shared_ptr<Label> create(Rect frame = {}, std::string text = {});

    std::string_view kind() const override { return "Label"; }

    const std::string& text() const { return text_; }
    // Plain text; drops any attributed text.
    void setText(std::string text);
    const std::optional<AttributedText>& attributedText() const { return attributed_; }
    // The label's text becomes the attributed text's plain text.
    void setAttributedText(AttributedText text);

    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(LineBreakMode mode);
    // Shrinks the font (down to minimumScaleFactor of its size) until one line fits the width.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts, double minimumScaleFactor = 0.5);

    // The font the text is drawn with after shrinking to fit.
    Font displayFont() const;
    // The style a painter hands to TextLayout.
    TextLayout::Style layoutStyle() const;
    // Real text size within `available` width (height is not limited).
    Size sizeThatFits(Size available) const override;
    // The text laid out for a box of `size` as painters show it. Kept until the text, its look
    // or the size changes, so that repainting an unchanged label lays nothing out; a new plain
    // text on one line in a fixed font is laid out in the kept layout. A height of 0 measures the
    // text whole; a box that then holds it all is painted from the same layout.
    const TextLayout& layoutFor(Size size) const;

private:
    // Every setter that changes what the text looks like ends here.
    void textChanged();

    std::string text_;
    std::optional<AttributedText> attributed_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreak_ = LineBreakMode::TruncateTail;
    bool adjustsFontSize_ = false;
    double minimumScale_ = 0.5;
    mutable std::unique_ptr<TextLayout> layout_;
    mutable Size layoutSize_;
    // The shrunk font for the width it was measured at.
    mutable std::optional<std::pair<double, Font>> displayFont_;
};

}  // namespace kit
