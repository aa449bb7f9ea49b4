#include "kit/shell/DesktopShell.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "kit/foundation/RunLoop.h"

#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Picker.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

namespace {

// The mouse and keyboard as SDL reports them (window pixels, at scale 2 unless given), queued
// before the shell runs; the final quit event ends run() once everything before it is handled.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void mouse(uint32_t type, double x, double y, double scale = 2) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<int>(x * scale);
        event.motion.y = static_cast<int>(y * scale);
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(x * scale);
        event.button.y = static_cast<int>(y * scale);
    }
    push(event);
}

void text(const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
    push(event);
}

void key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    push(event);
}

void quitWhenHandled() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
}

// The shell under SDL's offscreen driver, with no GL stack: it paints with cairo, and the system's
// EGL libraries leak when they are unloaded.
std::unique_ptr<kit::DesktopShell> openShell(const std::shared_ptr<kit::Window>& window,
                                             std::optional<double> scale = 2) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    auto shell = std::make_unique<kit::DesktopShell>(window, scale);
    std::string error;
    EXPECT_TRUE(shell->open(error)) << error;
    return shell;
}

TEST(DesktopShell, MouseIsAFingerAndTheKeyboardTypesIntoTheFocusedField) {
    auto window = kit::Window::create();
    auto screen = std::make_shared<kit::ViewController>();
    window->setRootViewController(screen);
    int taps = 0;
    auto button = kit::Button::create({20, 80, 120, 40}, "按钮");
    button->onTap = [&](kit::Button&) { ++taps; };
    auto field = kit::TextField::create({20, 130, 200, 30});
    auto list = kit::ScrollView::create({0, 200, 375, 300});
    list->setContentSize({375, 1000});
    screen->view()->addSubview(button);
    screen->view()->addSubview(field);
    screen->view()->addSubview(list);
    window->makeKeyAndVisible();
    field->becomeFirstResponder();

    auto shell = openShell(window);

    mouse(SDL_MOUSEBUTTONDOWN, 80, 100);  // a click on the button
    mouse(SDL_MOUSEBUTTONUP, 82, 101);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 450);  // a drag up over the list
    mouse(SDL_MOUSEMOTION, 100, 400);
    mouse(SDL_MOUSEMOTION, 100, 330);
    mouse(SDL_MOUSEBUTTONUP, 100, 330);
    text("ab");
    text("中");
    key(SDLK_BACKSPACE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    shell->run();

    EXPECT_EQ(taps, 1) << "a click taps; the drag does not";
    EXPECT_EQ(list->contentOffset().y, 120) << "the content followed the finger";
    EXPECT_EQ(field->text(), "ab");
    kit::Application::shared().reset();
}

TEST(DesktopShell, AClickTapsWhatIsUnderItAtEveryScale) {
    // None: the scale that fits the offscreen driver's display.
    for (std::optional<double> scale :
         {std::optional(1.0), std::optional(1.5), std::optional(2.0), std::optional<double>()}) {
        auto window = kit::Window::create();
        auto screen = std::make_shared<kit::ViewController>();
        window->setRootViewController(screen);
        int taps = 0;
        auto button = kit::Button::create({300, 620, 60, 40}, "按钮");  // near the bottom right corner
        button->onTap = [&](kit::Button&) { ++taps; };
        screen->view()->addSubview(button);
        window->makeKeyAndVisible();
        auto shell = openShell(window, scale);
        const double pixelsPerPoint = shell->scale();
        EXPECT_EQ(pixelsPerPoint, scale.value_or(pixelsPerPoint));

        mouse(SDL_MOUSEBUTTONDOWN, 356, 656, pixelsPerPoint);  // inside, by its far corner
        mouse(SDL_MOUSEBUTTONUP, 356, 656, pixelsPerPoint);
        mouse(SDL_MOUSEBUTTONDOWN, 296, 616, pixelsPerPoint);  // outside, just above and left
        mouse(SDL_MOUSEBUTTONUP, 296, 616, pixelsPerPoint);
        quitWhenHandled();
        shell->run();

        EXPECT_EQ(taps, 1) << "at " << pixelsPerPoint << " pixels per point";
        kit::Application::shared().reset();
    }
}

TEST(DesktopShell, DraggingOrClickingAPickerSpinsIt) {
    auto window = kit::Window::create();
    auto screen = std::make_shared<kit::ViewController>();
    window->setRootViewController(screen);
    auto picker = kit::Picker::create({0, 500, 375, 144});
    picker->setColumns({{"北京", "天津", "河北", "山西", "内蒙古"}});
    screen->view()->addSubview(picker);
    window->makeKeyAndVisible();
    auto shell = openShell(window);

    mouse(SDL_MOUSEBUTTONDOWN, 100, 570);  // three rows up
    mouse(SDL_MOUSEMOTION, 100, 530);
    mouse(SDL_MOUSEMOTION, 100, 462);
    mouse(SDL_MOUSEBUTTONUP, 100, 462);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 520);  // a click on the row above the band
    mouse(SDL_MOUSEBUTTONUP, 100, 520);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    shell->run();

    EXPECT_EQ(picker->selectedRow(0), 2);
    kit::Application::shared().reset();
}

TEST(DesktopShell, AnExposedWindowIsShownAgainWithoutBeingRepainted) {
    auto window = kit::Window::create();
    window->setRootViewController(std::make_shared<kit::ViewController>());
    window->makeKeyAndVisible();
    auto shell = openShell(window);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(exposed);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    shell->run();

    EXPECT_EQ(shell->statistics().frames, 1u) << "the first frame, painted before the events were handled";
    EXPECT_FALSE(window->hasInvalidRects()) << "the pixels it painted are shown again as they are";
    kit::Application::shared().reset();
}

TEST(DesktopShell, EndsWhenTheMainLoopIsStoppedFromAnotherThread) {
    auto window = kit::Window::create();
    window->setRootViewController(std::make_shared<kit::ViewController>());
    window->makeKeyAndVisible();
    auto shell = openShell(window);
    // As the termination-signal thread does: the waiting shell must wake up and end. A watchdog
    // ends a shell that missed the stop, so that the fault fails the test instead of hanging it.
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false, rescued = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(10), [&] { return finished; })) {
            rescued = true;
            shell->quit();
        }
    });
    std::thread stopper([] { kit::RunLoop::main().stop(); });
    shell->run();
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    ended.notify_all();
    stopper.join();
    watchdog.join();
    EXPECT_FALSE(rescued);
    kit::RunLoop::main().run();  // returns at once and clears the stop request
    kit::Application::shared().reset();
}

}  // namespace
