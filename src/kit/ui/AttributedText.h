#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/ui/Color.h"
#include "kit/ui/Font.h"

namespace kit {

// A text with colour and font runs over character ranges, and extra spacing between lines.
// Characters outside every run use the label's own font and colour.
class AttributedText {
public:
    struct Run {
        size_t start = 0;   // in characters
        size_t length = 0;  // in characters
        std::optional<Color> color;
        std::optional<Font> font;
        bool operator==(const Run&) const = default;
    };

    AttributedText() = default;
    explicit AttributedText(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    const std::vector<Run>& runs() const { return runs_; }
    double lineSpacing() const { return lineSpacing_; }

    // Ranges are clamped to the text; later runs win where they overlap earlier ones.
    AttributedText& color(size_t start, size_t length, Color color);
    AttributedText& font(size_t start, size_t length, Font font);
    AttributedText& setLineSpacing(double spacing) {
        lineSpacing_ = spacing;
        return *this;
    }

    // The colour of the character at `index` (the fallback where no run colours it).
    Color colorAt(size_t index, Color fallback) const;

    bool operator==(const AttributedText&) const = default;

private:
    Run& addRun(size_t start, size_t length);

    std::string text_;
    std::vector<Run> runs_;
    double lineSpacing_ = 0;
};

}  // namespace kit
