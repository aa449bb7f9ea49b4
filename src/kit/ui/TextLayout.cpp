#include "kit/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <pango/pangocairo.h>

#include "kit/ui/TextLayoutBasis.h"
#include "kit/ui/Utf8.h"

namespace kit {
namespace {

guint16 channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

void addRuns(PangoAttrList* list, const TextCut& shown, const AttributedText& attributed) {
    const std::string& text = shown.text();
    for (const auto& run : attributed.runs()) {
        const TextCut::Range range = shown.rangeOf(run.start, run.length);
        auto start = static_cast<guint>(utf8::byteOffset(text, range.start));
        auto end = static_cast<guint>(utf8::byteOffset(text, range.start + range.length));
        if (run.color) {
            PangoAttribute* a =
                pango_attr_foreground_new(channel(run.color->r), channel(run.color->g), channel(run.color->b));
            a->start_index = start;
            a->end_index = end;
            pango_attr_list_insert(list, a);
        }
        if (run.font) {
            PangoFontDescription* d = describeFont(*run.font);
            PangoAttribute* a = pango_attr_font_desc_new(d);
            pango_font_description_free(d);
            a->start_index = start;
            a->end_index = end;
            pango_attr_list_insert(list, a);
        }
    }
}

PangoEllipsizeMode ellipsizeFor(LineBreakMode mode) {
    switch (mode) {
        case LineBreakMode::TruncateHead:
            return PANGO_ELLIPSIZE_START;
        case LineBreakMode::TruncateMiddle:
            return PANGO_ELLIPSIZE_MIDDLE;
        case LineBreakMode::TruncateTail:
            return PANGO_ELLIPSIZE_END;
        default:
            return PANGO_ELLIPSIZE_NONE;
    }
}

bool ellipsizesOneLine(const TextLayout::Style& style) {
    return style.numberOfLines == 1 && style.lineBreak != LineBreakMode::WordWrap &&
           style.lineBreak != LineBreakMode::CharWrap;
}

// Pango shapes the whole of the text it is given, even where a few lines of it show; so a layout
// is given no more of a text than its lines can show, in the narrowest characters of its smallest
// font, and the part that shows is kept: the start, or the end or both ends where the one line is
// cut there. Where lines are not counted (a text that grows with its length, or one measured
// without a width) it is given a generous fixed number of characters.
TextCut::Bound boundFor(const AttributedText* attributed, const TextLayout::Style& style, double width) {
    constexpr size_t kMostCharacters = 20000;
    // A hair space; only characters of no width at all are narrower.
    constexpr double kNarrowestAdvance = 0.1;
    TextCut::Keep keep = TextCut::Keep::Start;
    if (style.lineBreak == LineBreakMode::TruncateHead && (width <= 0 || ellipsizesOneLine(style)))
        keep = TextCut::Keep::End;
    else if (style.lineBreak == LineBreakMode::TruncateMiddle && width > 0 && ellipsizesOneLine(style))
        keep = TextCut::Keep::Ends;
    if (width <= 0 || style.numberOfLines <= 0) return {kMostCharacters, keep};
    double smallest = style.font.size;
    if (attributed)
        for (const auto& run : attributed->runs())
            if (run.font) smallest = std::min(smallest, run.font->size);
    const double perLine = std::ceil(width / (kNarrowestAdvance * std::max(1.0, smallest))) + 1;
    return {static_cast<size_t>(std::min(perLine * style.numberOfLines, static_cast<double>(kMostCharacters))), keep};
}

// Wrapping words, pango looks along the rest of a run without a break for a break on every line it
// cuts from it: time growing with the square of the run. Such runs are cut between characters
// anyway; wrapped by characters, they take time in step with their length.
bool hasLongUnbreakableRun(const std::string& text) {
    constexpr size_t kLongRun = 1000;
    if (text.size() <= kLongRun) return false;  // no more characters than bytes
    const auto characters = static_cast<int>(utf8::characterCount(text));
    std::vector<PangoLogAttr> attributes(characters + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_get_default(), attributes.data(),
                        characters + 1);
    size_t run = 0;
    for (const PangoLogAttr& at : attributes) {
        run = at.is_line_break ? 0 : run + 1;
        if (run > kLongRun) return true;
    }
    return false;
}

}  // namespace

TextCut TextLayout::setShownText(std::string_view text) {
    TextCut shown(text, bound_);
    pango_layout_set_text(layout_, shown.text().c_str(), static_cast<int>(shown.text().size()));
    if (wrapsWords_)
        pango_layout_set_wrap(layout_, hasLongUnbreakableRun(shown.text()) ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    return shown;
}

TextLayout::TextLayout(const std::string& text, const AttributedText* attributed, const Style& style, double width) {
    const LayoutBasis& basis = sharedLayoutBasis();
    layout_ = pango_layout_new(basis.context);
    PangoFontDescription* d = describeFont(style.font);
    pango_layout_set_font_description(layout_, d);
    pango_font_description_free(d);
    bound_ = boundFor(attributed, style, width);
    wrapsWords_ = width > 0 && style.lineBreak != LineBreakMode::CharWrap;
    const TextCut shown = setShownText(text);

    PangoAttrList* list = pango_attr_list_new();
    pango_attr_list_insert(
        list, pango_attr_foreground_new(channel(style.color.r), channel(style.color.g), channel(style.color.b)));
    // Translucent text is drawn with its alpha directly: no offscreen group is needed for it.
    if (style.color.a < 1)
        pango_attr_list_insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(style.color.a))));
    pango_attr_list_insert(list, pango_attr_line_height_new(basis.lineHeightFactor));
    if (attributed) addRuns(list, shown, *attributed);
    pango_layout_set_attributes(layout_, list);
    pango_attr_list_unref(list);

    double spacing = attributed ? attributed->lineSpacing() : style.lineSpacing;
    pango_layout_set_spacing(layout_, static_cast<int>(spacing * PANGO_SCALE));
    switch (style.alignment) {
        case TextAlignment::Left:
            pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
            break;
        case TextAlignment::Center:
            pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER);
            break;
        case TextAlignment::Right:
            pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT);
            break;
    }
    if (width > 0) {
        pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
        if (!wrapsWords_) pango_layout_set_wrap(layout_, PANGO_WRAP_CHAR);
        if (ellipsizesOneLine(style)) {
            pango_layout_set_ellipsize(layout_, ellipsizeFor(style.lineBreak));
            pango_layout_set_height(layout_, -1);
        } else if (style.numberOfLines > 0) {
            pango_layout_set_ellipsize(
                layout_, style.lineBreak == LineBreakMode::Clip ? PANGO_ELLIPSIZE_NONE : PANGO_ELLIPSIZE_END);
            pango_layout_set_height(layout_, -style.numberOfLines);
        }
    }
}

TextLayout::~TextLayout() {
    if (layout_) g_object_unref(layout_);
}

void TextLayout::replaceText(const std::string& text) {
    // The style's attributes span every index, so they cover the new text as they did the old.
    setShownText(text);
}

void TextLayout::fitHeight(double height, int numberOfLines) {
    if (numberOfLines == 1 || height <= 0 || size().height <= height) return;
    pango_layout_set_height(layout_, static_cast<int>(height * PANGO_SCALE));
    pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
}

Size TextLayout::size() const {
    int w = 0, h = 0;
    pango_layout_get_size(layout_, &w, &h);
    return {std::ceil(static_cast<double>(w) / PANGO_SCALE), std::ceil(static_cast<double>(h) / PANGO_SCALE)};
}

int TextLayout::lineCount() const { return pango_layout_get_line_count(layout_); }

std::string TextLayout::fontDescription(const Font& font) {
    PangoFontDescription* d = describeFont(font);
    char* s = pango_font_description_to_string(d);
    std::string result(s);
    g_free(s);
    pango_font_description_free(d);
    return result;
}

}  // namespace kit
