// The client program: reads the command line, then runs the application loop with AppDelegate
// until it is asked to stop (SIGTERM, SIGINT, or an ordered end such as a forced update).

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "net/ServerHosts.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/ImagePickerController.h"
#include "kit/shell/ApplicationRunner.h"
#include "kit/ui/Application.h"
#include "kit/ui/Screen.h"

#include <malloc.h>
#include <pthread.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

// Pictures are decoded through buffers of megabytes that live for a moment. Buffers this large
// are mapped on their own and handed back to the system when freed; the allocator would otherwise
// raise this bound after the first such free and keep later ones in its heaps, where freed
// memory stays resident.
constexpr int kMappedBufferBytes = 512 * 1024;

// A desktop session names its message bus. Without one, the message-bus library (which the
// window's library uses for input methods and the screensaver) starts a bus of its own, forking
// from the thread that meets the display while others run, and the child can hang before it
// runs the bus (in a sanitizer build, on an allocator lock another thread held at the fork).
// Told of a bus that is not there, the library goes without. Called before any thread starts.
void goWithoutAMessageBusOfOurOwn() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    // The bus a user session keeps where its runtime folder is, which the library looks for too.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    if (runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored)) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 0);
}

// Termination signals are taken by a thread of their own, which stops the loop in order.
sigset_t terminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

void stopLoopOnTerminationSignal() {
    sigset_t signals = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int received = 0;
        sigwait(&signals, &received);
        kit::RunLoop::main().stop();
    }).detach();
}

// The fonts of the first texts a launch shows, in the order it needs them: the start-up notice,
// laid out as soon as it comes, then the home screen.
std::vector<kit::Font> firstScreenFonts() {
    using kit::Font;
    return {Font::bold(18),   Font::system(14), Font::bold(16), Font::system(11.5), Font::system(12.5),
            Font::system(12), Font::bold(10.5), Font::bold(11), Font::bold(13),     Font::bold(15)};
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, kMappedBufferBytes);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto commandLine = CommandLine::parse(arguments, error);
    if (!commandLine) {
        std::cerr << error << "\n" << CommandLine::usage(argv[0]);
        return 2;
    }
    if (commandLine->help) {
        std::cout << CommandLine::usage(argv[0]);
        return 0;
    }
    goWithoutAMessageBusOfOurOwn();
    // Threads started from here on inherit the blocked termination signals.
    stopLoopOnTerminationSignal();
    const kit::ApplicationRunner::Mode mode{commandLine->headless, commandLine->automation, commandLine->scale};
    if (commandLine->apiHost) ServerHosts::setApiHost(*commandLine->apiHost);
    if (commandLine->dataDirectory) kit::Paths::setDataDirectory(*commandLine->dataDirectory);
    if (commandLine->screen) kit::Screen::main().setSizeFromText(commandLine->screen->c_str());
    if (commandLine->photoDirectory) kit::ImagePickerController::setPhotoLibraryDirectory(*commandLine->photoDirectory);
    if (!kit::UserDefaults::standard().open(kit::Paths::dataDirectory()))
        kit::logLine("the store could not be read; starting with what could be kept");
    // After the store has started its writer: threads started while the window's library loads
    // wait for it.
    kit::ApplicationRunner::prepare(mode, firstScreenFonts());

    auto& application = kit::Application::shared();
    application.setDelegate(std::make_shared<AppDelegate>());
    application.launch();
    int status = kit::ApplicationRunner::run(mode);

    kit::UserDefaults::standard().synchronize();
    return status;
}
