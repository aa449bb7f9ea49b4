#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/AttributedText.h"
#include "kit/ui/Color.h"
#include "kit/ui/Font.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/TextCut.h"
#include "kit/ui/TextStyle.h"

typedef struct _PangoLayout PangoLayout;

namespace kit {

// A text laid out by pango in points (one pango unit of size = one point), the way labels,
// buttons and fields show it. Measuring and painting share it, so sizes always match drawings.
// The style's colour, alpha included, is part of the layout: painting needs no other source.
// Every text reaches pango here, made valid and no longer than what the layout can show (TextCut).
class TextLayout {
public:
    struct Style {
        Font font = Font::system(17);
        Color color = Color::black();
        TextAlignment alignment = TextAlignment::Left;
        int numberOfLines = 1;  // 0: as many as needed
        LineBreakMode lineBreak = LineBreakMode::TruncateTail;
        double lineSpacing = 0;
    };

    // `width` <= 0 lays the text out without a width limit. `attributed` (may be null) adds
    // its runs and line spacing over the style.
    TextLayout(const std::string& text, const AttributedText* attributed, const Style& style, double width);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Lays `text` out in place of the text, in the same style and width, for a layout made
    // without attributed runs whose height fitHeight() has not cut.
    void replaceText(const std::string& text);

    // For a box `height` points high: a text of several lines that is taller keeps the lines
    // that fit, the last one ending in an ellipsis. Painters call it once per layout.
    void fitHeight(double height, int numberOfLines);

    // The size the text takes, rounded up to whole points.
    Size size() const;
    int lineCount() const;
    // For painters: the layout, ready for pango_cairo_show_layout at the text's top-left corner.
    PangoLayout* pangoLayout() const { return layout_; }

    // The pango font description text of a font ("Noto Sans CJK SC Bold 17px"-like).
    static std::string fontDescription(const Font& font);

    // Starts reading the font configuration and opening the house typeface on a thread of its
    // own, in the font map every layout is then made in, then readies each of `fonts` (matched and
    // shaped, and at a `scale` above 0 drawn once at that scale) until the first layout asks for
    // the font map: it waits for the font in hand at most, and meets the rest as it needs them.
    // Meanwhile a second thread readies `fonts` to the end in a font map of its own, opening the
    // faces and drawing the glyphs both maps use. Call once, early, from the thread that lays
    // texts out; the threads are joined at exit.
    static void prepareFontsInBackground(std::vector<Font> fonts, double scale);
    // Waits until the preparation has made its font map (which starts a thread reading the font
    // configuration); at once when none was started.
    static void waitForFontMap();
    // Stops the preparation's threads at their next font and waits for them. Call before the
    // program ends: the libraries they run in free their own globals when it does.
    static void endFontPreparation();

private:
    // Hands pango the part of `text` the layout can show, and wraps it as its runs need.
    TextCut setShownText(std::string_view text);

    PangoLayout* layout_ = nullptr;
    TextCut::Bound bound_;
    bool wrapsWords_ = false;
};

}  // namespace kit
