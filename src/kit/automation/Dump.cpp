/*
 * Turns a view tree into indented text, one line per view a person can see. append walks the tree
 * depth first in subview order and stops at any hidden or nearly transparent view, leaving out
 * everything inside it. describe builds each line from the view's kind, frame and shown text, then
 * adds what its class offers: a label's colours, image sources, button and tab item state, and
 * finally its identifier.
 */
#include "kit/automation/Dump.h"

#include <fmt/format.h>

#include "kit/automation/Find.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TabBarButton.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/Utf8.h"

namespace kit::test {
namespace {

// Rounds each channel to the nearest of 0 to 255. For example, 0.5 gives 127.5 + 0.5, which
// truncates to 128 and prints as "80".
std::string hex(const Color& c) {
    const auto byte = [](double part) { return static_cast<int>(part * 255 + 0.5); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

void append(const View& view, int depth, std::string& out) {
    // The same 0.01 alpha limit that Find.cpp uses, so the dump and the queries agree on what is
    // visible. Returning here drops the whole subtree.
    if (view.isHidden() || view.alpha() <= 0.01) return;
    // Two spaces per level, so a view at depth 2 is indented by four spaces.
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += describe(view);
    out += '\n';
    for (auto& sub : view.subviews()) append(*sub, depth + 1, out);
}

}  // namespace

std::string describe(const View& view) {
    Rect f = view.frame();
    std::string line = fmt::format("{} ({:g},{:g},{:g},{:g})", view.kind(), f.x, f.y, f.width, f.height);
    std::string text = shownText(view);
    if (auto* input = dynamic_cast<const TextInput*>(&view)) text = input->displayText();
    if (!text.empty()) line += fmt::format(" \"{}\"", text);
    // Colours a person sees: a text's own when it is not the usual black ("已完成" in green), and
    // the parts marked in another colour (a winning number in red).
    if (auto* label = dynamic_cast<const Label*>(&view); label && !text.empty()) {
        if (label->textColor() != Color::black()) line += " color=" + hex(label->textColor());
        // Each coloured run that is not empty adds its own mark, so a label can carry several.
        if (const auto& attributed = label->attributedText())
            for (const auto& run : attributed->runs())
                if (run.color && run.length > 0)
                    line += fmt::format(" mark={}\"{}\"", hex(*run.color),
                                        utf8::substring(attributed->text(), run.start, run.length));
    }
    if (auto* image = dynamic_cast<const ImageView*>(&view)) {
        if (!image->imageName().empty()) line += " image=" + image->imageName();
        if (!image->imageURL().empty()) line += " url=" + image->imageURL();
        if (!image->imageFile().empty()) line += " file=" + image->imageFile();
    }
    if (auto* button = dynamic_cast<const Button*>(&view)) {
        if (!button->currentImage().empty()) line += " image=" + button->currentImage();
        if (!button->currentBackgroundImage().empty()) line += " background=" + button->currentBackgroundImage();
        if (!button->isEnabled()) line += " disabled";
        if (button->isSelected()) line += " selected";
    }
    if (auto* item = dynamic_cast<const TabBarButton*>(&view)) {
        if (!item->currentImage().empty()) line += " image=" + item->currentImage();
        if (!item->badgeValue().empty()) line += " badge=" + item->badgeValue();
        if (item->isSelected()) line += " selected";
    }
    if (!view.identifier().empty()) line += " #" + view.identifier();
    return line;
}

std::string dump(const std::shared_ptr<View>& root) {
    std::string out;
    // A null root gives an empty string instead of a line.
    if (root) append(*root, 0, out);
    return out;
}

}  // namespace kit::test
