#include "kit/shell/DesktopShell.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/render/Painter.h"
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

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopShell::DesktopShell(std::shared_ptr<Window> window, double scale) : window_(std::move(window)), scale_(scale) {}

DesktopShell::~DesktopShell() {
    RunLoop::main().setWakeUpHook({});
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
    if (sdlStarted_) SDL_Quit();
}

bool DesktopShell::open(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    Rect frame = window_->frame();
    int width = static_cast<int>(std::ceil(frame.width * scale_));
    int height = static_cast<int>(std::ceil(frame.height * scale_));
    sdlWindow_ = SDL_CreateWindow("shop client", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    // The picture is painted by cairo; the renderer only copies it, which software does well.
    if (sdlWindow_) renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) {
        error = SDL_GetError();
        return false;
    }
    wakeEvent_ = SDL_RegisterEvents(1);
    // Work posted from other threads (network answers, console lines) wakes the event wait.
    uint32_t wake = wakeEvent_;
    RunLoop::main().setWakeUpHook([wake] {
        SDL_Event event{};
        event.type = wake;
        SDL_PushEvent(&event);
    });
    SDL_StartTextInput();
    return true;
}

void DesktopShell::quit() {
    quitRequested_ = true;
    SDL_Event event{};
    event.type = wakeEvent_ ? wakeEvent_ : static_cast<uint32_t>(SDL_USEREVENT);
    SDL_PushEvent(&event);
}

void DesktopShell::run() {
    // A stop of the main loop (a termination signal, an ordered end) closes the window too.
    while (!quitRequested_ && !RunLoop::main().isStopRequested()) {
        RunLoop::main().drain();
        double wait = std::min(redrawIfNeeded(), RunLoop::main().secondsUntilNextTimer());
        int milliseconds = std::isinf(wait) ? -1 : static_cast<int>(std::clamp(wait, 0.0, 3600.0) * 1000);
        SDL_Event event;
        bool got = milliseconds < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, milliseconds);
        while (got) {
            handle(event);
            got = SDL_PollEvent(&event);
        }
    }
}

double DesktopShell::redrawIfNeeded() {
    bool changed = !paintedOnce_ || window_->displayGeneration() != paintedGeneration_ || Animator::isAnimating();
    if (!changed) return kNever;
    double now = steadySeconds();
    // Too soon for another frame: the caller waits out the rest of the frame time.
    if (paintedOnce_ && now - lastPaint_ < kFrameSeconds) return kFrameSeconds - (now - lastPaint_);
    paintedGeneration_ = window_->displayGeneration();
    paintedOnce_ = true;
    lastPaint_ = now;

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return kNever;
    int width = 0, height = 0;
    SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                                   CAIRO_FORMAT_ARGB32, width, height, pitch);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale_, scale_);
    Painter(scale_).paint(cr, *window_);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    SDL_UnlockTexture(texture_);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    ++statistics_.frames;
    statistics_.paintedShare += 1;
    return Animator::isAnimating() ? kFrameSeconds : kNever;
}

Point DesktopShell::toPoints(int x, int y) const { return {x / scale_, y / scale_}; }

void DesktopShell::pressed(Point point) { touch_ = Touch{point, false, {}, {}, window_->pickerAt(point) != nullptr}; }

void DesktopShell::moved(Point point) {
    if (!touch_) return;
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
    if (!touch.dragging) {
        window_->sendTap(point);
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
    SDL_GetMouseState(&x, &y);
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
            if (auto input = Keyboard::shared().firstResponder()) input->insertText(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (auto input = Keyboard::shared().firstResponder()) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) input->deleteBackward();
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) input->pressReturn();
            }
            break;
        case SDL_WINDOWEVENT:
            paintedOnce_ = paintedOnce_ && event.window.event != SDL_WINDOWEVENT_EXPOSED;
            break;
        default:
            break;
    }
}

}  // namespace kit
