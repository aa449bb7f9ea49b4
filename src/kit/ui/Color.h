#pragma once

namespace kit {

// RGBA colour with components from 0 to 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    // Components on the 0-255 scale, as designers give them.
    static Color rgb(int r, int g, int b, double alpha = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, alpha}; }
    static Color white(double alpha = 1.0) { return {1, 1, 1, alpha}; }
    static Color black(double alpha = 1.0) { return {0, 0, 0, alpha}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGray() { return {2 / 3.0, 2 / 3.0, 2 / 3.0, 1}; }
    static Color darkGray() { return {1 / 3.0, 1 / 3.0, 1 / 3.0, 1}; }

    Color withAlpha(double a) const { return {red, green, blue, a}; }
    bool isClear() const { return alpha <= 0; }
    static Color interpolate(const Color& from, const Color& to, double t) {
        auto mix = [t](double x, double y) { return x + (y - x) * t; };
        return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue), mix(from.alpha, to.alpha)};
    }

    bool operator==(const Color&) const = default;
};

}  // namespace kit
