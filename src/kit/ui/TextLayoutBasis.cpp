#include "kit/ui/TextLayoutBasis.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <hb.h>
#include <pango/pangocairo.h>

#include "kit/ui/TextLayout.h"
#include "kit/ui/Typeface.h"

namespace kit {
namespace {

// A context of a font map of its own, with the font options texts are measured with.
PangoContext* newContext() {
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    g_object_unref(map);  // the context holds it
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // Unhinted outlines: a glyph's bitmap then lies within the extents cairo bounds a clipped
    // paint by, so that text repainted under a clip that cuts it gives what a whole paint gives
    // (hinted, its outermost anti-aliased row falls outside them and is lost).
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

PangoWeight pangoWeight(Typeface::Weight weight) {
    switch (weight) {
        case Typeface::Weight::Light:
            return PANGO_WEIGHT_LIGHT;
        case Typeface::Weight::Medium:
            return PANGO_WEIGHT_MEDIUM;
        case Typeface::Weight::Bold:
            return PANGO_WEIGHT_BOLD;
        default:
            return PANGO_WEIGHT_NORMAL;
    }
}

// The factor that brings the house typeface's own line height in `context` to Typeface::lineHeight.
double lineHeightFactorIn(PangoContext* context) {
    constexpr double size = 100;
    PangoFontDescription* d = describeFont(Font::system(size));
    PangoFont* font = pango_context_load_font(context, d);
    pango_font_description_free(d);
    if (!font) return 1;
    // The face's own extents, as the font's metrics give them without shaping a sample text
    // (which is most of what asking for the metrics costs).
    hb_font_extents_t extents{};
    hb_font_get_h_extents(pango_font_get_hb_font(font), &extents);
    g_object_unref(font);
    const double natural = static_cast<double>(extents.ascender - extents.descender) / PANGO_SCALE;
    return natural > 0 ? Typeface::lineHeight * size / natural : 1.0;
}

// `made`, when given, is called once the context's font map exists.
LayoutBasis makeBasis(const std::function<void()>& made = {}) {
    PangoContext* context = newContext();
    if (made) made();
    return {context, lineHeightFactorIn(context)};
}

// The basis prepareFontsInBackground() makes ready on a thread of its own, handed to the main
// thread as soon as it asks: the thread's warm-up stops at the next font then. Beside it, a
// second thread warms the same fonts in a font map of its own to the end.
struct Preparation {
    std::thread thread;
    std::thread sideWarmUp;
    std::mutex mutex;
    std::condition_variable handed;
    std::optional<LayoutBasis> basis;  // set once, by the thread
    bool started = false;              // set once, before the threads start
    bool mapMade = false;
    std::atomic<bool> wanted{false};
    std::atomic<bool> ending{false};
    // Stops both threads at their next font and joins them: by TextLayout::endFontPreparation(),
    // else when the program ends.
    void end() {
        wanted = true;
        ending = true;
        if (thread.joinable()) thread.join();
        if (sideWarmUp.joinable()) sideWarmUp.join();
    }
    ~Preparation() {
        end();
        if (basis && basis->context) g_object_unref(basis->context);
    }
};

Preparation& preparation() {
    static Preparation prepared;
    return prepared;
}

// Matches, opens and shapes each font once, and at a `scale` above 0 draws a sample on a scrap
// surface, so that each size's font set, shaper and glyph cache are ready for the first screen.
// Stops early once `stop` is set.
void warmUp(PangoContext* context, const std::vector<Font>& fonts, double scale, const std::atomic<bool>& stop) {
    // Digits, letters and one character of the CJK face the house typeface falls back on.
    constexpr std::string_view sample = "0123456789 Aa 中";
    cairo_surface_t* scrap = cairo_image_surface_create(CAIRO_FORMAT_A8, 512, 128);
    cairo_t* cr = cairo_create(scrap);
    if (scale > 0) cairo_scale(cr, scale, scale);
    for (const Font& font : fonts) {
        if (stop) break;
        PangoLayout* layout = pango_layout_new(context);
        PangoFontDescription* d = describeFont(font);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_text(layout, sample.data(), static_cast<int>(sample.size()));
        if (scale > 0) {
            cairo_move_to(cr, 0, 0);
            pango_cairo_show_layout(cr, layout);
        } else {
            pango_layout_get_size(layout, nullptr, nullptr);
        }
        g_object_unref(layout);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scrap);
}

}  // namespace

PangoFontDescription* describeFont(const Font& font) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, Typeface::family);
    pango_font_description_set_weight(d, pangoWeight(Typeface::weightOf(font)));
    pango_font_description_set_absolute_size(d, std::max(1.0, font.size) * PANGO_SCALE);
    return d;
}

const LayoutBasis& sharedLayoutBasis() {
    static const LayoutBasis basis = [] {
        Preparation& prepared = preparation();
        std::unique_lock lock(prepared.mutex);
        if (!prepared.started) return makeBasis();
        prepared.wanted = true;
        prepared.handed.wait(lock, [&prepared] { return prepared.basis.has_value(); });
        return *std::exchange(prepared.basis, std::nullopt);
    }();
    return basis;
}

void TextLayout::prepareFontsInBackground(std::vector<Font> fonts, double scale) {
    Preparation& prepared = preparation();
    {
        std::lock_guard lock(prepared.mutex);
        if (std::exchange(prepared.started, true)) return;
    }
    // Font maps share the opened faces and drawn glyphs, not their matched sizes and shapers: what
    // this one readies after the main thread took the basis over still spares it opening a face
    // or drawing a glyph. The font configuration is read once, for both maps.
    prepared.sideWarmUp = std::thread([&prepared, fonts, scale] {
        PangoContext* context = newContext();
        warmUp(context, fonts, scale, prepared.ending);
        g_object_unref(context);
    });
    prepared.thread = std::thread([&prepared, fonts = std::move(fonts), scale] {
        // Reading the font configuration, matching each size and opening the house typeface take
        // a while: done here, the first texts on the main thread find them ready.
        LayoutBasis basis = makeBasis([&prepared] {
            {
                std::lock_guard lock(prepared.mutex);
                prepared.mapMade = true;
            }
            prepared.handed.notify_all();
        });
        warmUp(basis.context, fonts, scale, prepared.wanted);
        {
            std::lock_guard lock(prepared.mutex);
            prepared.basis = basis;
        }
        prepared.handed.notify_all();
    });
}

void TextLayout::endFontPreparation() { preparation().end(); }

void TextLayout::waitForFontMap() {
    Preparation& prepared = preparation();
    // Called from another thread: the thread objects themselves are left to the main thread.
    std::unique_lock lock(prepared.mutex);
    if (!prepared.started) return;
    prepared.handed.wait(lock, [&prepared] { return prepared.mapMade; });
}

}  // namespace kit
