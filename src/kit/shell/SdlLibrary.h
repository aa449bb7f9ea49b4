#pragma once

#include <functional>
#include <string>

#include <SDL2/SDL.h>

namespace kit {

// The SDL functions the desktop shell calls, found in the SDL library when a window is first
// wanted rather than linked to the program: SDL and the ~40 libraries it needs (X11, Wayland,
// audio, D-Bus) are then loaded only by a run that opens a window, never by a headless one.
#define KIT_SDL_FUNCTIONS(F)        \
    F(SDL_CreateWindow)             \
    F(SDL_DestroyWindow)            \
    F(SDL_GetCurrentVideoDriver)    \
    F(SDL_GetDisplayUsableBounds)   \
    F(SDL_GetError)                 \
    F(SDL_GetMouseState)            \
    F(SDL_GetPixelFormatName)       \
    F(SDL_GetWindowBordersSize)     \
    F(SDL_GetWindowSurface)         \
    F(SDL_Init)                     \
    F(SDL_LockSurface)              \
    F(SDL_PollEvent)                \
    F(SDL_PushEvent)                \
    F(SDL_Quit)                     \
    F(SDL_RegisterEvents)           \
    F(SDL_SetHint)                  \
    F(SDL_SetWindowPosition)        \
    F(SDL_SetWindowSize)            \
    F(SDL_StartTextInput)           \
    F(SDL_UnlockSurface)            \
    F(SDL_UpdateWindowSurfaceRects) \
    F(SDL_WaitEvent)                \
    F(SDL_WaitEventTimeout)

struct SdlLibrary {
#define KIT_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    KIT_SDL_FUNCTIONS(KIT_SDL_MEMBER)
#undef KIT_SDL_MEMBER

    // Loads the library once per process (a call while another thread loads it waits for that
    // load); null, with the reason in `error`, when it or one of the functions is missing.
    static const SdlLibrary* load(std::string& error);
    // Starts load() and then startVideo()'s work on a thread of its own, for a program that knows
    // early that it will open a window: meeting the display (which, on X11, reads the keyboard's
    // composition table) then happens while the program launches. Call from the main thread; the
    // thread is joined by the first startVideo() or at exit. The thread first calls `before`,
    // when given: threads started elsewhere while the library loads wait for the loader, so work
    // that starts threads of its own can be let through first.
    static void loadInBackground(std::function<void()> before = {});
    // True once no background start is under way: startVideo() then does not wait for one. The
    // background thread posts to the main run loop when it ends, so a loop waiting on this wakes.
    static bool videoStartSettled();
    // Starts SDL's video and events for a window: the one the background load started, the first
    // time there is one, else here. Call from the main thread; answers false with the reason.
    static bool startVideo(std::string& error);
};

}  // namespace kit
