/*
 * Label is a view that shows read-only text and takes no touches. Every setter that changes the
 * look throws away the kept layout and the cached shrunk font through textChanged() and asks for a
 * repaint. The layout is rebuilt lazily by layoutFor() when a painter asks for a box size.
 * displayFont() measures the text on one unbounded line to pick a smaller font, cached per frame
 * width, and layoutStyle() hands that font on. sizeThatFits() always lays out afresh and never
 * touches the kept layout.
 */
#include "kit/ui/Label.h"

#include <cmath>

namespace kit {

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

std::shared_ptr<Label> Label::create(Rect frame, std::string text) {
    auto label = std::make_shared<Label>(frame);
    label->setText(std::move(text));
    return label;
}

void Label::textChanged() {
    layout_.reset();
    displayFont_.reset();
    setNeedsDisplay();
}

void Label::setText(std::string text) {
    // Setting the same plain text over attributed text is not skipped, because it must still drop
    // the attributes.
    if (text == text_ && !attributed_) return;
    // A plain single line in a fixed font lays out in the same style and width whatever its text
    // (a countdown ticking, say): its layout takes the new text instead of being made again.
    const bool sameStyle = layout_ && !attributed_ && numberOfLines_ == 1 && !adjustsFontSize_;
    // The reuse test is taken before attributed_ is cleared: a layout built from attributed text
    // keeps its runs, so it is never reused.
    text_ = std::move(text);
    attributed_.reset();
    if (sameStyle) {
        layout_->replaceText(text_);
        setNeedsDisplay();
    } else {
        textChanged();
    }
}

void Label::setAttributedText(AttributedText text) {
    // The plain text is kept too, so text(), the empty checks and layouts see the same characters.
    text_ = text.text();
    attributed_ = std::move(text);
    textChanged();
}

void Label::setFont(Font font) {
    font_ = std::move(font);
    textChanged();
}

void Label::setTextColor(Color color) {
    textColor_ = color;
    textChanged();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    textChanged();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0, which means as many lines as the text needs.
    numberOfLines_ = std::max(0, lines);
    textChanged();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreak_ = mode;
    textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts, double minimumScaleFactor) {
    adjustsFontSize_ = adjusts;
    // The scale is held to [0.05, 1], so the shrunk font is never larger than font_ and never
    // shrinks below 5% of it.
    minimumScale_ = std::clamp(minimumScaleFactor, 0.05, 1.0);
    textChanged();
}

TextLayout::Style Label::layoutStyle() const {
    TextLayout::Style style;
    style.font = displayFont();
    style.color = textColor_;
    style.alignment = alignment_;
    style.numberOfLines = numberOfLines_;
    style.lineBreak = lineBreak_;
    return style;
}

Font Label::displayFont() const {
    // With no shrinking, no text or no width yet, the set font is used unchanged and nothing is
    // cached.
    if (!adjustsFontSize_ || text_.empty() || frame().width <= 0) return font_;
    // The cache is keyed on the exact frame width: any resize measures again.
    if (displayFont_ && displayFont_->first == frame().width) return displayFont_->second;
    TextLayout::Style style;
    style.font = font_;
    style.numberOfLines = 1;
    style.lineBreak = LineBreakMode::Clip;
    // A width of 0 with one clipped line measures the text's natural single-line width.
    double natural = TextLayout(text_, attributed_ ? &*attributed_ : nullptr, style, 0).size().width;
    Font shown = font_;
    if (natural > frame().width) {
        double scale = std::max(minimumScale_, frame().width / natural);
        // Example: size 17, width 100, natural 150 gives scale max(0.5, 0.667) = 0.667, and 17 ×
        // 0.667 = 11.33 is floored to the half point, which is 11.
        shown = font_.withSize(std::floor(font_.size * scale * 2) / 2);
    }
    displayFont_.emplace(frame().width, shown);
    return shown;
}

const TextLayout& Label::layoutFor(Size size) const {
    // A layout measured without a height limit serves a box that holds it all: fitting it to the
    // box would change nothing.
    const bool measuredFits =
        layout_ && layoutSize_.width == size.width && layoutSize_.height <= 0 && layout_->size().height <= size.height;
    // Adopting the box size here makes the test below find a match, so no new layout is built.
    if (measuredFits) layoutSize_ = size;
    if (!layout_ || layoutSize_ != size) {
        TextLayout::Style style = layoutStyle();
        layout_ = std::make_unique<TextLayout>(text_, attributed_ ? &*attributed_ : nullptr, style, size.width);
        // The layout built at the width is then cut to the box height within the line limit.
        layout_->fitHeight(size.height, style.numberOfLines);
        layoutSize_ = size;
    }
    return *layout_;
}

Size Label::sizeThatFits(Size available) const {
    if (text_.empty()) return {0, 0};
    // A single line is measured unbounded so that its natural width comes back. Multi-line text
    // wraps at the available width.
    double width = numberOfLines_ == 1 ? 0 : available.width;
    TextLayout layout(text_, attributed_ ? &*attributed_ : nullptr, layoutStyle(), width);
    Size s = layout.size();
    // Only wrapped text is clamped to the available width; a single line may report more than
    // fits.
    if (available.width > 0 && s.width > available.width && numberOfLines_ != 1) s.width = available.width;
    return s;
}

}  // namespace kit
