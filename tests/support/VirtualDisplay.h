#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// An X display of a test's own: Xvfb on a display number it picks itself, 1280 x 1024 pixels (a
// common office display, shorter than a phone screen at 2 pixels per point), and real input
// events (pointer and keyboard, through xdotool) sent to a window on it, in the window's pixels.
// No window manager runs on it. The server stops when the display is destroyed.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool isRunning() const { return pid_ > 0; }
    // Why the display did not start ("" when it runs).
    const std::string& failure() const { return failure_; }
    // The DISPLAY value, ":N".
    const std::string& name() const { return name_; }

    static constexpr int width = 1280;
    static constexpr int height = 1024;

    // The first window whose title is `title`, waiting up to `seconds` for it; "" when none came.
    std::string findWindow(const std::string& title, double seconds);
    // Where `window` is on the display and its size, in pixels; none when it cannot be read.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<Geometry> geometry(const std::string& window) const;

    // Gives `window` the keyboard focus; "0" takes it from every window.
    bool focus(const std::string& window);
    // A press and release of the left button at (x, y) of `window`.
    bool click(const std::string& window, int x, int y);
    // The left button pressed at (x, y), moved by (dx, dy) in small steps, released there.
    bool drag(const std::string& window, int x, int y, int dx, int dy);
    // Keys typed to the focused window, one after another.
    bool type(const std::string& text);

private:
    // Runs xdotool on this display; answers whether it succeeded, with the first line of its output
    // or all of it.
    bool xdotool(const std::vector<std::string>& arguments, std::string* firstLine = nullptr,
                 std::string* all = nullptr) const;

    pid_t pid_ = -1;
    std::string name_;
    std::string failure_;
};
