#include "kit/shell/SdlLibrary.h"

#include <dlfcn.h>

#include "kit/foundation/RunLoop.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kit {
namespace {

// The name SDL 2's libraries carry whatever their minor version.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

struct Loaded {
    std::once_flag once;
    SdlLibrary functions;
    bool ok = false;
    std::string error;
};

// What the background thread did about SDL's video, handed to the first startVideo().
struct EarlyVideo {
    std::thread thread;
    std::atomic<bool> settled{true};
    std::optional<bool> started;
    std::string error;
    ~EarlyVideo() {
        if (thread.joinable()) thread.join();
    }
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

template <class Function>
bool find(void* library, const char* name, Function& into, std::string& error) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    if (!into) error = std::string(kLibraryName) + " has no " + name;
    return into != nullptr;
}

void loadOnce(Loaded& state) {
    // Kept loaded until the process ends: SDL's own threads and handlers may outlive any window.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        state.error = std::string("cannot load ") + kLibraryName + ": " + (reason ? reason : "unknown reason");
        return;
    }
    bool ok = true;
#define KIT_SDL_FIND(name) ok = ok && find(library, #name, state.functions.name, state.error);
    KIT_SDL_FUNCTIONS(KIT_SDL_FIND)
#undef KIT_SDL_FIND
    state.ok = ok;
}

bool startVideoHere(const SdlLibrary& sdl, std::string& error) {
    // Pictures are painted by cairo: the window's surface needs no 3D driver (which, without a
    // graphics card, is emulated on every core).
    sdl.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click is a finger's tap even when it is the one that focuses the window. Left to itself,
    // SDL's X11 driver drops a click it handles within 10 ms of handling the window's focus, which
    // a window busy painting (its first frame, on a loaded machine) handles in one go with it.
    sdl.SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (sdl.SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    error = sdl.SDL_GetError();
    return false;
}

EarlyVideo& earlyVideo() {
    static EarlyVideo early;
    return early;
}

}  // namespace

const SdlLibrary* SdlLibrary::load(std::string& error) {
    Loaded& state = loaded();
    std::call_once(state.once, [&state] { loadOnce(state); });
    if (!state.ok) error = state.error;
    return state.ok ? &state.functions : nullptr;
}

void SdlLibrary::loadInBackground(std::function<void()> before) {
    loaded();  // made first, so that it outlives the thread's join at exit
    EarlyVideo& early = earlyVideo();
    if (early.thread.joinable() || early.started) return;
    early.settled = false;
    early.thread = std::thread([&early, before = std::move(before)] {
        if (before) before();
        if (const SdlLibrary* sdl = load(early.error)) early.started = startVideoHere(*sdl, early.error);
        early.settled = true;
        RunLoop::main().post([] {});
    });
}

bool SdlLibrary::videoStartSettled() { return earlyVideo().settled; }

bool SdlLibrary::startVideo(std::string& error) {
    EarlyVideo& early = earlyVideo();
    if (early.thread.joinable()) early.thread.join();
    if (std::optional<bool> started = std::exchange(early.started, std::nullopt)) {
        if (!*started) error = early.error;
        return *started;
    }
    const SdlLibrary* sdl = load(error);
    return sdl && startVideoHere(*sdl, error);
}

}  // namespace kit
