#include "kit/shell/ApplicationRunner.h"

#include <memory>
#include <string>

#include "kit/automation/AutomationConsole.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/shell/DesktopShell.h"
#include "kit/shell/SdlLibrary.h"
#include "kit/ui/Application.h"
#include "kit/ui/TextLayout.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// Seconds the launch's work runs on before the window opens however far meeting the display is.
constexpr double kDisplayWait = 5;

}  // namespace

void ApplicationRunner::prepare(Mode mode, std::vector<Font> firstScreenFonts) {
    if (!mode.headless) SdlLibrary::loadInBackground();
    // Headless nothing is drawn: the fonts are matched and shaped only.
    TextLayout::prepareFontsInBackground(std::move(firstScreenFonts), mode.headless ? 0 : DesktopShell::defaultScale);
}

int ApplicationRunner::run(Mode mode) {
    auto window = Application::shared().keyWindow();
    std::unique_ptr<DesktopShell> shell;
    if (!mode.headless && window) {
        // The launch's first answers are handled while the display is being met, so that the
        // window's first frame already shows what they bring.
        auto& loop = RunLoop::main();
        loop.runUntil([&loop] { return SdlLibrary::videoStartSettled() || loop.isStopRequested(); }, kDisplayWait);
        shell = std::make_unique<DesktopShell>(window);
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
    return 0;
}

}  // namespace kit
