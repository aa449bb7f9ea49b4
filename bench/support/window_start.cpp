// What opening the client's desktop window costs before any of the client's own work: loading SDL
// the way the client does, meeting the display, opening a window of the client's size and showing
// one white frame in it. Prints the milliseconds from main() to that frame: starting the program
// itself is what the empty program measures, apart.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/shell/DesktopShell.h"
#include "kit/shell/SdlLibrary.h"
#include "kit/ui/Screen.h"

int main() {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const kit::SdlLibrary* sdl = kit::SdlLibrary::load(error);
    if (!sdl || !kit::SdlLibrary::startVideo(error)) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    const double scale = kit::DesktopShell::defaultScale;
    const int width = static_cast<int>(std::ceil(kit::Screen::main().width() * scale));
    const int height = static_cast<int>(std::ceil(kit::Screen::main().height() * scale));
    SDL_Window* window =
        sdl->SDL_CreateWindow("window start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Surface* surface = window ? sdl->SDL_GetWindowSurface(window) : nullptr;
    if (!surface || sdl->SDL_LockSurface(surface) != 0) {
        std::fprintf(stderr, "no window surface: %s\n", sdl->SDL_GetError());
        return 1;
    }
    for (int y = 0; y < surface->h; ++y)
        std::memset(static_cast<unsigned char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch, 0xff,
                    static_cast<size_t>(surface->w) * surface->format->BytesPerPixel);
    sdl->SDL_UnlockSurface(surface);
    SDL_Rect whole{0, 0, surface->w, surface->h};
    sdl->SDL_UpdateWindowSurfaceRects(window, &whole, 1);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f\n", ms);
    sdl->SDL_DestroyWindow(window);
    sdl->SDL_Quit();
    return 0;
}
