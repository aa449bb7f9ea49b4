/*
 * Reads a Font as one of the house typeface's four weights. The bold flag wins first; then an
 * exact match of the family name in kNamedFonts gives the weight; any other name is Regular. The
 * table maps "Semibold" to Bold, as the enum has no weight between Medium and Bold.
 */
#include "kit/ui/Typeface.h"

#include <array>
#include <utility>

namespace kit {
namespace {

// Every font name the screens use, with the weight the house typeface takes for it.
constexpr std::array<std::pair<std::string_view, Typeface::Weight>, 12> kNamedFonts{{
    {"HelveticaNeue", Typeface::Weight::Regular},
    {"HelveticaNeue-Light", Typeface::Weight::Light},
    {"HelveticaNeue-Medium", Typeface::Weight::Medium},
    {"HelveticaNeue-Bold", Typeface::Weight::Bold},
    {"Helvetica", Typeface::Weight::Regular},
    {"Helvetica-Bold", Typeface::Weight::Bold},
    {"Arial", Typeface::Weight::Regular},
    {"Arial-BoldMT", Typeface::Weight::Bold},
    {"PingFangSC-Light", Typeface::Weight::Light},
    {"PingFangSC-Regular", Typeface::Weight::Regular},
    {"PingFangSC-Medium", Typeface::Weight::Medium},
    {"PingFangSC-Semibold", Typeface::Weight::Bold},
}};

}  // namespace

Typeface::Weight Typeface::weightOf(const Font& font) {
    if (font.isBold) return Weight::Bold;
    // The comparison is exact and case-sensitive, so a name spelt differently or missing from the
    // table falls through to Regular.
    for (const auto& [name, weight] : kNamedFonts)
        if (name == font.family) return weight;
    return Weight::Regular;
}

}  // namespace kit
