// What opening the client's desktop window costs before any of the client's own work: the
// client's desktop shell loads SDL, meets the display, opens a window of the client's size and
// shows one frame of an empty white window. Prints the milliseconds from main() to that frame
// (starting the program itself is what the empty program measures, apart), then the pixels per
// point the window took.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "kit/shell/DesktopShell.h"
#include "kit/shell/SdlLibrary.h"
#include "kit/ui/Window.h"

int main() {
    const auto start = std::chrono::steady_clock::now();
    auto window = kit::Window::create();
    kit::DesktopShell shell(window);
    std::string error;
    if (!shell.open(error)) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    // Handled once the first frame is shown: run() paints before it waits for events.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    kit::SdlLibrary::load(error)->SDL_PushEvent(&quit);
    shell.run();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (shell.statistics().frames != 1) {
        std::fprintf(stderr, "no frame was shown\n");
        return 1;
    }
    std::printf("%.3f %g\n", ms, shell.scale());
    return 0;
}
