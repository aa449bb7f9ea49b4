#pragma once

#include <optional>
#include <vector>

#include "kit/ui/Font.h"

namespace kit {

// Runs the launched application until it quits: in a desktop window, or headless (no display
// needed) on the main run loop; either way optionally with the automation console on the
// standard streams. A window that cannot be opened falls back to headless with a log line.
class ApplicationRunner {
public:
    struct Mode {
        bool headless = false;
        bool automation = false;
        // Pixels per point of the desktop window; none: the largest that fits the display.
        std::optional<double> scale;
    };

    // Starts loading, on threads of their own, what run() will need and takes a while to load (the
    // desktop window's library; the fonts, and `firstScreenFonts` ready to draw at the window's
    // scale), so that it loads while the application launches. Call early, from the main thread.
    static void prepare(Mode mode, std::vector<Font> firstScreenFonts);
    // Answers the process's exit status.
    static int run(Mode mode);
};

}  // namespace kit
