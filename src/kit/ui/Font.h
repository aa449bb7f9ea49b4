#pragma once

#include <string>

namespace kit {

// A font by family, size in points and weight. Every family, the system font's included, is
// drawn in the house typeface at the weight its name says (Typeface).
struct Font {
    std::string family;  // empty for the system font
    double size = 17;
    bool isBold = false;

    static Font system(double size) { return {"", size, false}; }
    static Font bold(double size) { return {"", size, true}; }
    static Font named(std::string family, double size) { return {std::move(family), size, false}; }

    bool isSystem() const { return family.empty(); }
    Font withSize(double s) const { return {family, s, isBold}; }
    bool operator==(const Font&) const = default;
};

}  // namespace kit
