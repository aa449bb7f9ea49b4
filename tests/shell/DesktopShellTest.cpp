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
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/render/Painter.h"

#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/Picker.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "support/TestViews.h"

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

TEST(DesktopShell, ANumberPadFieldTakesOnlyTheKeysOfItsPad) {
    auto window = kit::Window::create();
    auto screen = std::make_shared<kit::ViewController>();
    window->setRootViewController(screen);
    auto field = kit::TextField::create({20, 130, 200, 30});
    field->setKeyboardType(kit::KeyboardType::NumberPad);
    screen->view()->addSubview(field);
    window->makeKeyAndVisible();
    field->becomeFirstResponder();

    auto shell = openShell(window);
    for (const char* typed : {"1", "a", "中文", "２", "😀", "3"}) text(typed);
    quitWhenHandled();
    shell->run();

    EXPECT_EQ(field->text(), "13");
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

// A number pad over a button and a list that reach under it (the keyboard stands from y 451):
// its keys take the clicks at every scale, and nothing on it reaches what lies under it.
TEST(DesktopShell, AClickOnTheKeyboardPressesItsKeyAndReachesNothingUnderIt) {
    for (double scale : {1.0, 1.5, 2.0}) {
        auto window = kit::Window::create();
        auto screen = std::make_shared<kit::ViewController>();
        window->setRootViewController(screen);
        auto list = kit::ScrollView::create({0, 200, 375, 467});
        list->setContentSize({375, 3000});
        int taps = 0;
        auto button = kit::Button::create({0, 400, 375, 267}, "按钮");
        button->onTap = [&](kit::Button&) { ++taps; };
        auto field = kit::TextField::create({20, 100, 200, 30});
        field->setKeyboardType(kit::KeyboardType::NumberPad);
        screen->view()->addSubview(list);
        screen->view()->addSubview(button);
        screen->view()->addSubview(field);
        window->makeKeyAndVisible();
        field->becomeFirstResponder();
        auto shell = openShell(window, scale);

        auto click = [&](double x, double y) {
            mouse(SDL_MOUSEBUTTONDOWN, x, y, scale);
            mouse(SDL_MOUSEBUTTONUP, x, y, scale);
        };
        click(310, 585);                              // 9
        click(187, 585);                              // 8
        click(310, 637);                              // delete
        click(64, 637);                               // the pad's empty corner
        mouse(SDL_MOUSEBUTTONDOWN, 100, 600, scale);  // a drag from the keyboard up over the list
        mouse(SDL_MOUSEMOTION, 100, 500, scale);
        mouse(SDL_MOUSEMOTION, 100, 300, scale);
        mouse(SDL_MOUSEBUTTONUP, 100, 300, scale);
        mouse(SDL_MOUSEBUTTONDOWN, 100, 446, scale);  // on the button, lifted on the keyboard
        mouse(SDL_MOUSEBUTTONUP, 100, 452, scale);
        quitWhenHandled();
        shell->run();

        EXPECT_EQ(field->text(), "9") << "at " << scale;
        EXPECT_EQ(taps, 0) << "at " << scale;
        EXPECT_EQ(list->contentOffset().y, 0) << "at " << scale;
        EXPECT_TRUE(field->isFirstResponder());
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

// The desktop window SDL shows, the one a test's shell opened (tests open one at a time).
SDL_Window* shownWindow() {
    for (uint32_t id = 1; id < 1000; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

TEST(DesktopShell, AListScrolledFrameByFrameShowsWhatAWholePaintShows) {
    using TestViews::box;
    auto window = kit::Window::create();
    window->setRootViewController(std::make_shared<kit::ViewController>());
    auto& screen = window->rootViewController()->view();
    screen->addSubview(box({0, 0, 375, 64.25}, kit::Color::rgb(252, 38, 68)));
    auto list = kit::ScrollView::create({0, 64.25, 375, 553.5});
    list->setBackgroundColor(kit::Color::rgb(235, 235, 235));
    list->setContentSize({375, 3000});
    for (int row = 0; row < 40; ++row) {
        auto cell = box({0, row * 70.5, 375, 69.75}, kit::Color::white());
        cell->addSubview(box({8.5, 8.5, 52, 52}, kit::Color::rgb(200, 210, 220)));
        cell->addSubview(kit::Label::create({70, 8, 290, 20}, "第" + std::to_string(row) + "云 商品"));
        list->addSubview(cell);
    }
    screen->addSubview(list);
    window->makeKeyAndVisible();
    auto shell = openShell(window);
    shell->presentFrame();

    const std::vector<double> offsets{40, 80, 200.5, 160.5, 0};
    for (double offset : offsets) {
        list->setContentOffset({0, offset});
        shell->presentFrame();
    }
    SDL_Surface* shown = SDL_GetWindowSurface(shownWindow());
    ASSERT_NE(shown, nullptr);
    const auto whole = kit::Painter(2).render(*window);
    ASSERT_EQ(cairo_image_surface_get_width(whole.get()), shown->w);
    ASSERT_EQ(cairo_image_surface_get_height(whole.get()), shown->h);
    int differing = 0;
    for (int y = 0; y < shown->h; ++y) {
        const auto* got =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch);
        const auto* want = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(whole.get()) +
                                                             y * cairo_image_surface_get_stride(whole.get()));
        for (int x = 0; x < shown->w; ++x) differing += (got[x] & 0xffffff) != (want[x] & 0xffffff);
    }
    EXPECT_EQ(differing, 0);
    // The first frame paints the whole window; painting the list again at every move would add
    // its share of the window each time.
    const double listShare = list->frame().height / window->bounds().height;
    EXPECT_LT(shell->statistics().paintedShare - 1, static_cast<double>(offsets.size()) * listShare / 2)
        << "the moved pixels are copied, and only what comes into view is painted";
    kit::Application::shared().reset();
}

// At 1.5 pixels per point the screen's 375 x 667 points take 562.5 x 1000.5 pixels, shown in a
// window of 563 x 1001: its last column and row show the colours beside them, not a half-painted
// stripe, in the window and in a snapshot alike.
TEST(DesktopShell, EveryPixelOfAWindowOfHalfPixelsIsPainted) {
    using TestViews::box;
    const kit::Color red = kit::Color::rgb(252, 38, 68), grey = kit::Color::rgb(235, 235, 235);
    auto window = kit::Window::create();
    window->setRootViewController(std::make_shared<kit::ViewController>());
    auto& screen = window->rootViewController()->view();
    screen->setBackgroundColor(grey);
    screen->addSubview(box({0, 0, 375, 64}, red));
    window->makeKeyAndVisible();
    auto shell = openShell(window, 1.5);
    shell->presentFrame();

    SDL_Surface* shown = SDL_GetWindowSurface(shownWindow());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 563);
    ASSERT_EQ(shown->h, 1001);
    auto pixel = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch);
        return row[x] & 0xffffff;
    };
    const uint32_t redPixel = 0xfc2644, greyPixel = 0xebebeb;
    for (int y : {0, 48, 95}) EXPECT_EQ(pixel(562, y), redPixel) << "the red bar's last column at " << y;
    for (int y : {97, 500, 999, 1000}) EXPECT_EQ(pixel(562, y), greyPixel) << "the last column at " << y;
    for (int x : {0, 281, 561}) EXPECT_EQ(pixel(x, 1000), greyPixel) << "the last row at " << x;

    const auto whole = kit::Painter(1.5).render(*window);
    ASSERT_EQ(cairo_image_surface_get_width(whole.get()), shown->w);
    const auto* snapshotRow = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(whole.get()) +
                                                                1000 * cairo_image_surface_get_stride(whole.get()));
    EXPECT_EQ(snapshotRow[562] & 0xffffff, greyPixel) << "a snapshot's last pixel";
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
