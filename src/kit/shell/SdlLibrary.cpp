#include "kit/shell/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <thread>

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

}  // namespace

const SdlLibrary* SdlLibrary::load(std::string& error) {
    Loaded& state = loaded();
    std::call_once(state.once, [&state] { loadOnce(state); });
    if (!state.ok) error = state.error;
    return state.ok ? &state.functions : nullptr;
}

void SdlLibrary::loadInBackground() {
    struct Loader {
        std::thread thread;
        ~Loader() {
            if (thread.joinable()) thread.join();
        }
    };
    loaded();  // made first, so that it outlives the loader's join at exit
    static Loader loader;
    if (loader.thread.joinable()) return;
    loader.thread = std::thread([] {
        std::string ignored;  // open() reports it
        load(ignored);
    });
}

}  // namespace kit
