/*
 * Keeps one process-wide screen size and changes it only to positive values. Text must be exactly
 * two integers joined by 'x', each from 1 to 10000.
 */
#include "kit/ui/Screen.h"

#include <cstdio>
#include <cstring>

namespace kit {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::setSize(double width, double height) {
    // The negated tests also reject NaN.
    if (!(width > 0) || !(height > 0)) return;
    width_ = width;
    height_ = height;
}

bool Screen::setSizeFromText(const char* text) {
    if (!text) return false;
    int w = 0, h = 0, used = 0;
    // %n counts the characters read, so any trailing text fails the match.
    if (std::sscanf(text, "%dx%d%n", &w, &h, &used) != 2 || used != static_cast<int>(std::strlen(text))) return false;
    if (w <= 0 || h <= 0 || w > 10000 || h > 10000) return false;
    setSize(w, h);
    return true;
}

}  // namespace kit
