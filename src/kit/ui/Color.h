/*
 * An RGBA colour with components meant to lie from 0 to 1, with named presets, construction from
 * 0-255 values and linear blending.
 */
#pragma once

namespace kit {

// RGBA colour with components from 0 to 1.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;

    // Components on the 0-255 scale, as designers give them.
    static Color rgb(int red, int green, int blue, double alpha = 1.0) {
        // No clamping: rgb(255, 128, 0) gives r 1, g about 0.502, b 0, and values above 255 yield
        // components above 1.
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    static Color white(double alpha = 1.0) { return {1, 1, 1, alpha}; }
    static Color black(double alpha = 1.0) { return {0, 0, 0, alpha}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGray() { return {2 / 3.0, 2 / 3.0, 2 / 3.0, 1}; }
    static Color darkGray() { return {1 / 3.0, 1 / 3.0, 1 / 3.0, 1}; }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Any alpha at or below zero counts as clear, negative values included.
    bool isClear() const { return a <= 0; }
    // Linear per component: t 0 gives from, 1 gives to, 0.5 the midpoint; t outside 0 to 1
    // extrapolates.
    static Color interpolate(const Color& from, const Color& to, double t) {
        auto mix = [t](double x, double y) { return x + (y - x) * t; };
        return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
    }

    bool operator==(const Color&) const = default;
};

}  // namespace kit
