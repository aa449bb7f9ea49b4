#pragma once

#include "kit/ui/Geometry.h"

namespace kit {

// The device screen in points: 375 x 667 unless the command line says otherwise.
class Screen {
public:
    static Screen& main();

    Rect bounds() const { return {0, 0, width_, height_}; }
    double width() const { return width_; }
    double height() const { return height_; }
    // Ignores sizes that are not positive.
    void setSize(double width, double height);
    // Reads "WxH" (for example "414x736"); answers false and changes nothing on bad text.
    bool setSizeFromText(const char* text);

private:
    double width_ = 375;
    double height_ = 667;
};

}  // namespace kit
