#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// An X display of a test's own: Xvfb on a display number it picks itself, and real input events
// (pointer and keyboard, through xdotool) sent to a window on it, in the window's pixels. The
// server stops when the display is destroyed.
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

    // The first window whose title is `title`, waiting up to `seconds` for it; "" when none came.
    std::string findWindow(const std::string& title, double seconds);

    // A press and release of the left button at (x, y) of `window`.
    bool click(const std::string& window, int x, int y);
    // The left button pressed at (x, y), moved by (dx, dy) in small steps, released there.
    bool drag(const std::string& window, int x, int y, int dx, int dy);
    // Keys typed to the focused window, one after another.
    bool type(const std::string& text);

private:
    // Runs xdotool on this display; answers whether it succeeded, with its output.
    bool xdotool(const std::vector<std::string>& arguments, std::string* output = nullptr) const;

    pid_t pid_ = -1;
    std::string name_;
    std::string failure_;
};
