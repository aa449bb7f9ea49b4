#pragma once

#include <string_view>

#include "kit/ui/Font.h"

namespace kit {

// The one typeface every text is drawn in. Screens may name fonts as the phone platform knows
// them ("HelveticaNeue", "Arial", "PingFangSC-Medium"); each name is read here as the house
// typeface at the weight the name says, so no screen falls back to a face unlike the others.
class Typeface {
public:
    enum class Weight { Light, Regular, Medium, Bold };

    // The house typeface, with fallbacks for characters it lacks.
    static constexpr const char* family = "Noto Sans CJK SC,DejaVu Sans,sans-serif";
    // Lines of text stand this many font sizes apart, as on the platform the screens were
    // designed for (the house face's own lines are half as tall again as its size).
    static constexpr double lineHeight = 1.2;

    // The weight `font` is drawn at: bold when asked, else what its family name says (a name
    // the table does not know is regular).
    static Weight weightOf(const Font& font);
};

}  // namespace kit
