#include "kit/shell/ApplicationRunner.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "kit/automation/AutomationConsole.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/render/Painter.h"
#include "kit/render/PictureStore.h"
#include "kit/shell/DesktopShell.h"
#include "kit/shell/SdlLibrary.h"
#include "kit/ui/Application.h"
#include "kit/ui/TextLayout.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// Seconds the launch's work runs on before the window opens however far meeting the display is.
constexpr double kDisplayWait = 5;
// The least time between two paints, as in a window.
constexpr double kFrameSeconds = 1.0 / 60;

// The scale the window's first frame is readied at: the one asked for, else the largest a window
// takes (which one fits is known only once the display has been met).
double expectedScale(const ApplicationRunner::Mode& mode) { return mode.scale.value_or(DesktopShell::largestScale); }

// Paints `window` once off screen at `scale`. Nothing is shown and no change counts as drawn: the
// fonts, glyphs, text layouts and resampled pictures the window's first frame needs are made
// ready, so that it costs what any later frame does. Pictures still being decoded are not waited
// for: they go on decoding while the display is met.
void rehearseFrame(const Window& window, double scale) {
    Painter(scale, Painter::PendingPictures::ShowPlaceholder).render(window);
}

// Runs the launch's work until meeting the display has settled (or kDisplayWait has passed), so
// that the window's first frame already shows what the first answers bring. Meanwhile what the
// window would show is rehearsed whenever it changes, at most once a frame.
void runWhileMeetingTheDisplay(const Window& window, double scale) {
    auto now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    auto& loop = RunLoop::main();
    auto settled = [&loop] { return SdlLibrary::videoStartSettled() || loop.isStopRequested(); };
    const double deadline = now() + kDisplayWait;
    double nextFrame = now();
    uint64_t rehearsed = 0;  // the window's change count at the last rehearsal
    while (!settled() && now() < deadline) {
        if (window.changeCount() == rehearsed) {
            loop.runUntil([&] { return settled() || window.changeCount() != rehearsed; }, deadline - now());
        } else if (now() < nextFrame) {
            loop.runUntil(settled, nextFrame - now());
        } else {
            rehearsed = window.changeCount();
            nextFrame = now() + kFrameSeconds;
            rehearseFrame(window, scale);
        }
    }
}

}  // namespace

void ApplicationRunner::prepare(Mode mode, std::vector<Font> firstScreenFonts) {
    // Headless nothing is drawn: the fonts are matched and shaped only.
    TextLayout::prepareFontsInBackground(std::move(firstScreenFonts), mode.headless ? 0 : expectedScale(mode));
    // The font configuration is read on a thread of its own, started once the font map is made:
    // started while SDL loads, it would wait for the loader.
    if (!mode.headless) SdlLibrary::loadInBackground(TextLayout::waitForFontMap);
}

int ApplicationRunner::run(Mode mode) {
    auto window = Application::shared().keyWindow();
    std::unique_ptr<DesktopShell> shell;
    if (!mode.headless && window) {
        runWhileMeetingTheDisplay(*window, expectedScale(mode));
        shell = std::make_unique<DesktopShell>(window, mode.scale);
        std::string error;
        if (!shell->open(error)) {
            log("no desktop window ({}); running headless", error);
            shell.reset();
        }
    }
    std::shared_ptr<AutomationConsole> console;
    if (mode.automation) {
        DesktopShell* desktop = shell.get();
        console = AutomationConsole::startOnStandardStreams([desktop] {
            if (desktop)
                desktop->quit();
            else
                RunLoop::main().stop();
        });
    }
    if (shell)
        shell->run();
    else
        RunLoop::main().run();
    TextLayout::endFontPreparation();
    PictureStore::shared().endDecoding();
    return 0;
}

}  // namespace kit
