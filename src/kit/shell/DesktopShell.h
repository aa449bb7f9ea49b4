#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/Geometry.h"
#include "kit/ui/Window.h"

struct SDL_Window;
union SDL_Event;

namespace kit {

class ScrollView;
struct SdlLibrary;

// Shows a window on the desktop with SDL2 and drives the main run loop. The mouse is a finger:
// a click is a tap, a drag scrolls what is under it (pulling past the top refreshes), the wheel
// scrolls; a click on the on-screen keyboard presses its key, and nothing on the keyboard reaches
// what lies under it; the desktop's keyboard types into the first responder. Only the rectangles that changed in the
// window (or that a visible animation moves) are painted and shown, at most 60 times a second;
// while nothing changes nothing is drawn. Unless told its scale (pixels per point), the window
// takes the largest that fits the display it opens on (fittingScale()).
class DesktopShell {
public:
    // The most pixels per point a window takes by itself, where the display has room.
    static constexpr double largestScale = 2;

    explicit DesktopShell(std::shared_ptr<Window> window, std::optional<double> scale = std::nullopt);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Opens the desktop window; answers false with the reason (for example no display, or no
    // SDL library).
    bool open(std::string& error);
    // The SDL video driver in use ("x11", "offscreen", ...); "" before open().
    std::string videoDriver() const;
    // Pixels per point: the one given, else the one open() found to fit.
    double scale() const { return scale_; }
    // Runs until the desktop window is closed, quit() is called or the main run loop is stopped;
    // a later call runs again.
    void run();
    // Thread-safe.
    void quit();
    // Paints what changed and shows it now, without waiting for the next frame's time.
    void presentFrame();

    // What has been shown so far: frames presented and the sum over them of the share of the
    // window each repainted (1 for a whole window).
    struct Statistics {
        uint64_t frames = 0;
        double paintedShare = 0;
    };
    const Statistics& statistics() const { return statistics_; }

private:
    // Opens the SDL window at scale_, or at the scale that fits when none was given.
    bool createWindow(std::string& error);
    void handle(const SDL_Event& event);
    // Paints what changed; answers the seconds until a frame is due again.
    double redrawIfNeeded();
    // Moves the pixels that scrolled, repaints the rectangles changed (window points) and shows
    // both in the desktop window.
    void repaint(const Window::Changes& changes);
    // Shows the window's pixels again as they were last painted, for a display that lost them.
    void showAgain();
    Point toPoints(int x, int y) const;
    void pressed(Point point);
    void moved(Point point);
    void released(Point point);
    void wheel(double dx, double dy);

    std::shared_ptr<Window> window_;
    bool fitScale_;
    double scale_;
    const SdlLibrary* sdl_ = nullptr;
    bool sdlStarted_ = false;
    SDL_Window* sdlWindow_ = nullptr;
    uint32_t wakeEvent_ = 0;
    std::atomic<bool> quitRequested_{false};
    double lastPaint_ = 0;
    Statistics statistics_;

    // The finger while the mouse button is down.
    struct Touch {
        Point start;
        bool dragging = false;
        std::weak_ptr<ScrollView> scrollView;
        Point startOffset;
        bool onPicker = false;    // the finger spins the picker under it once lifted
        bool onKeyboard = false;  // the finger came down on the on-screen keyboard
    };
    std::optional<Touch> touch_;
};

}  // namespace kit
