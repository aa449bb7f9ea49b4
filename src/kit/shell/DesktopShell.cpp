#include "kit/shell/DesktopShell.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include <cairo.h>

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/render/Painter.h"
#include "kit/shell/SdlLibrary.h"
#include "kit/shell/WindowScale.h"
#include "kit/ui/Animator.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Picker.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// A finger that moves less than this between press and lift taps rather than drags.
constexpr double kTapSlop = 8;
constexpr double kFrameSeconds = 1.0 / 60;
// Points the content moves per notch of the mouse wheel.
constexpr double kWheelStep = 40;
constexpr double kNever = std::numeric_limits<double>::infinity();

// The cairo format that matches a window surface's pixels, if one does.
std::optional<cairo_format_t> cairoFormatOf(const SDL_Surface* surface) {
    switch (surface->format->format) {
        case SDL_PIXELFORMAT_RGB888:
            return CAIRO_FORMAT_RGB24;
        case SDL_PIXELFORMAT_ARGB8888:
            return CAIRO_FORMAT_ARGB32;
        default:
            return std::nullopt;
    }
}

// The window's decorations, in pixels on each side.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Where the window's client area of `width` x `height` pixels stands so that, with its borders,
// it is centred in `area`; its top left corner stays inside `area` when it is larger.
SDL_Point centredIn(const SDL_Rect& area, int width, int height, const Borders& borders) {
    const int outerWidth = width + borders.left + borders.right;
    const int outerHeight = height + borders.top + borders.bottom;
    return {area.x + borders.left + std::max(0, (area.w - outerWidth) / 2),
            area.y + borders.top + std::max(0, (area.h - outerHeight) / 2)};
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopShell::DesktopShell(std::shared_ptr<Window> window, std::optional<double> scale)
    : window_(std::move(window)), fitScale_(!scale), scale_(scale && *scale > 0 ? *scale : largestScale) {}

DesktopShell::~DesktopShell() {
    RunLoop::main().setWakeUpHook({});
    if (sdlWindow_) sdl_->SDL_DestroyWindow(sdlWindow_);
    if (sdlStarted_) sdl_->SDL_Quit();
}

bool DesktopShell::open(std::string& error) {
    const SdlLibrary* sdl = SdlLibrary::load(error);
    if (!sdl) return false;
    sdl_ = sdl;
    if (!SdlLibrary::startVideo(error)) return false;
    sdlStarted_ = true;
    if (!createWindow(error)) return false;
    // Cairo paints straight into the window's pixels, which keep what they show between frames.
    SDL_Surface* surface = sdl->SDL_GetWindowSurface(sdlWindow_);
    if (!surface) {
        error = sdl->SDL_GetError();
        return false;
    }
    if (!cairoFormatOf(surface)) {
        error = std::string("the window's pixel format is not 32-bit RGB: ") +
                sdl->SDL_GetPixelFormatName(surface->format->format);
        return false;
    }
    window_->invalidateAll();
    wakeEvent_ = sdl->SDL_RegisterEvents(1);
    // Work posted from other threads (network answers, console lines) wakes the event wait.
    uint32_t wake = wakeEvent_;
    RunLoop::main().setWakeUpHook([sdl, wake] {
        SDL_Event event{};
        event.type = wake;
        sdl->SDL_PushEvent(&event);
    });
    sdl->SDL_StartTextInput();
    return true;
}

bool DesktopShell::createWindow(std::string& error) {
    const Size points = window_->frame().size();
    // The window opens on the first display, in the part of it that panels and docks leave free.
    SDL_Rect usable{};
    const bool knowsDisplay = sdl_->SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    const Size usableSize{static_cast<double>(usable.w), static_cast<double>(usable.h)};
    if (fitScale_ && knowsDisplay) scale_ = fittingScale(points, usableSize, {});
    int width = windowPixels(points.width, scale_), height = windowPixels(points.height, scale_);
    SDL_Point place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    if (knowsDisplay) place = centredIn(usable, width, height, {});
    sdlWindow_ = sdl_->SDL_CreateWindow("shop client", place.x, place.y, width, height, 0);
    if (!sdlWindow_) {
        error = sdl_->SDL_GetError();
        return false;
    }
    // The decorations a window manager puts around the window are known once it is shown.
    Borders borders;
    if (!knowsDisplay ||
        sdl_->SDL_GetWindowBordersSize(sdlWindow_, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0 ||
        borders.top + borders.left + borders.bottom + borders.right == 0)
        return true;
    if (fitScale_) {
        scale_ = fittingScale(
            points, usableSize,
            {static_cast<double>(borders.left + borders.right), static_cast<double>(borders.top + borders.bottom)});
        width = windowPixels(points.width, scale_);
        height = windowPixels(points.height, scale_);
        sdl_->SDL_SetWindowSize(sdlWindow_, width, height);
    }
    place = centredIn(usable, width, height, borders);
    sdl_->SDL_SetWindowPosition(sdlWindow_, place.x, place.y);
    return true;
}

std::string DesktopShell::videoDriver() const {
    const char* driver = sdlStarted_ ? sdl_->SDL_GetCurrentVideoDriver() : nullptr;
    return driver ? driver : "";
}

void DesktopShell::quit() {
    quitRequested_ = true;
    if (!sdlStarted_) return;
    SDL_Event event{};
    event.type = wakeEvent_ ? wakeEvent_ : static_cast<uint32_t>(SDL_USEREVENT);
    sdl_->SDL_PushEvent(&event);
}

void DesktopShell::run() {
    // A stop of the main loop (a termination signal, an ordered end) closes the window too.
    while (!quitRequested_ && !RunLoop::main().isStopRequested()) {
        RunLoop::main().drain();
        double wait = std::min(redrawIfNeeded(), RunLoop::main().secondsUntilNextTimer());
        int milliseconds = std::isinf(wait) ? -1 : static_cast<int>(std::ceil(std::clamp(wait, 0.0, 3600.0) * 1000));
        SDL_Event event;
        bool got = milliseconds < 0 ? sdl_->SDL_WaitEvent(&event) : sdl_->SDL_WaitEventTimeout(&event, milliseconds);
        while (got) {
            handle(event);
            got = sdl_->SDL_PollEvent(&event);
        }
    }
    quitRequested_ = false;
}

void DesktopShell::showAgain() {
    // Painting goes straight into the window's pixels, which keep it: an exposed window needs
    // them shown, not painted again. Before the first frame there is nothing to show; that frame
    // shows the whole window.
    if (statistics_.frames == 0) return;
    SDL_Surface* screen = sdl_->SDL_GetWindowSurface(sdlWindow_);
    if (!screen) return;
    SDL_Rect whole{0, 0, screen->w, screen->h};
    sdl_->SDL_UpdateWindowSurfaceRects(sdlWindow_, &whole, 1);
}

double DesktopShell::redrawIfNeeded() {
    bool animating = Animator::invalidateAnimatedViews();
    double frameDue = animating ? kFrameSeconds : kNever;
    if (!window_->hasInvalidRects()) return frameDue;
    double now = steadySeconds();
    // Too soon for another frame: the caller waits out the rest of the frame time.
    if (now - lastPaint_ < kFrameSeconds) return kFrameSeconds - (now - lastPaint_);
    lastPaint_ = now;
    repaint(window_->takeChanges());
    return frameDue;
}

void DesktopShell::presentFrame() {
    lastPaint_ = steadySeconds();
    repaint(window_->takeChanges());
}

void DesktopShell::repaint(const Window::Changes& changes) {
    SDL_Surface* screen = sdl_->SDL_GetWindowSurface(sdlWindow_);
    auto format = screen ? cairoFormatOf(screen) : std::nullopt;
    if (!format || (changes.rects.empty() && changes.moves.empty()) || sdl_->SDL_LockSurface(screen) != 0) return;
    cairo_surface_t* canvas = cairo_image_surface_create_for_data(static_cast<unsigned char*>(screen->pixels), *format,
                                                                  screen->w, screen->h, screen->pitch);
    const Painter::Update update = Painter(scale_).update(canvas, *window_, changes);
    cairo_surface_destroy(canvas);
    sdl_->SDL_UnlockSurface(screen);

    std::vector<SDL_Rect> pixels;
    double area = 0;
    auto show = [&pixels](const Rect& r) {
        pixels.push_back(
            {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)});
    };
    for (const Rect& r : update.copied) show(r);
    for (const Rect& r : update.painted) {
        show(r);
        area += r.width * r.height;
    }
    if (pixels.empty()) return;
    sdl_->SDL_UpdateWindowSurfaceRects(sdlWindow_, pixels.data(), static_cast<int>(pixels.size()));
    ++statistics_.frames;
    statistics_.paintedShare += area / (static_cast<double>(screen->w) * screen->h);
}

Point DesktopShell::toPoints(int x, int y) const { return {x / scale_, y / scale_}; }

void DesktopShell::pressed(Point point) {
    const bool onKeyboard = Keyboard::shared().covers(*window_, point);
    touch_ = Touch{point, false, {}, {}, !onKeyboard && window_->pickerAt(point) != nullptr, onKeyboard};
}

void DesktopShell::moved(Point point) {
    // A finger on the keyboard moves nothing under it.
    if (!touch_ || touch_->onKeyboard) return;
    double dx = point.x - touch_->start.x, dy = point.y - touch_->start.y;
    if (!touch_->dragging) {
        if (std::hypot(dx, dy) < kTapSlop) return;
        auto scroll = touch_->onPicker ? nullptr : window_->scrollViewAt(touch_->start, std::abs(dy) >= std::abs(dx));
        touch_->dragging = true;
        touch_->scrollView = scroll;
        if (scroll) touch_->startOffset = scroll->contentOffset();
    }
    // The content follows the finger while it is down; the lift settles it.
    if (auto scroll = touch_->scrollView.lock())
        scroll->setContentOffset({touch_->startOffset.x - dx, touch_->startOffset.y - dy});
}

void DesktopShell::released(Point point) {
    if (!touch_) return;
    Touch touch = *touch_;
    touch_.reset();
    // A key takes the finger lifted on it, wherever on the keyboard it came down.
    if (touch.onKeyboard) {
        if (Keyboard::shared().covers(*window_, point)) Keyboard::shared().pressKey(point);
        return;
    }
    if (!touch.dragging) {
        // What lies under the keyboard takes no tap.
        if (!Keyboard::shared().covers(*window_, point)) window_->sendTap(point);
        return;
    }
    const Point delta{point.x - touch.start.x, point.y - touch.start.y};
    if (touch.onPicker) {
        window_->sendDrag(touch.start, delta);
    } else if (auto scroll = touch.scrollView.lock()) {
        scroll->setContentOffset(touch.startOffset);
        scroll->userDrag(delta);
    }
}

void DesktopShell::wheel(double dx, double dy) {
    int x = 0, y = 0;
    sdl_->SDL_GetMouseState(&x, &y);
    if (Keyboard::shared().covers(*window_, toPoints(x, y))) return;
    // A notch over a picker turns it by one row.
    if (window_->pickerAt(toPoints(x, y)) && dy != 0) {
        window_->sendDrag(toPoints(x, y), {0, dy > 0 ? Picker::rowHeight : -Picker::rowHeight});
        return;
    }
    auto scroll = window_->scrollViewAt(toPoints(x, y), dy != 0);
    if (!scroll) return;
    Point low = scroll->minContentOffset(), high = scroll->maxContentOffset();
    Point offset = scroll->contentOffset();
    scroll->setContentOffset({std::clamp(offset.x - dx * kWheelStep, low.x, std::max(low.x, high.x)),
                              std::clamp(offset.y - dy * kWheelStep, low.y, std::max(low.y, high.y))});
}

void DesktopShell::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) pressed(toPoints(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK) moved(toPoints(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) released(toPoints(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL:
            wheel(event.wheel.preciseX, event.wheel.preciseY);
            break;
        case SDL_TEXTINPUT:
            // The desktop's keys stand for the on-screen keyboard's: a number pad types no letters.
            Keyboard::shared().type(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (auto input = Keyboard::shared().firstResponder()) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) input->deleteBackward();
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) input->pressReturn();
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) showAgain();
            break;
        default:
            break;
    }
}

}  // namespace kit
