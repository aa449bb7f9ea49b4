// shop-sandbox: the sandbox shop server on loopback, for tests and for running the client.
#include "sandbox/EndpointRegistry.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SeedData.h"
#include "sandbox/ShopBots.h"
#include "sandbox/ShopState.h"

#include <pthread.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace {

// The defaults here are also what --help prints, because help is given a default-constructed
// Arguments.
struct Arguments {
    // Port 0 asks for a free port. Because 0 is a valid choice, parseArguments tracks separately
    // whether a port was given at all.
    int port = 0;
    std::string dataDir;
    // SHOP_SANDBOX_DATA_DIR and SHOP_SANDBOX_PICTURES_DIR must be defined as string literals when
    // building.
    std::string seedDir = SHOP_SANDBOX_DATA_DIR;
    std::string picturesDir = SHOP_SANDBOX_PICTURES_DIR;
    std::uint64_t seed = 1;
    int countdown = 60;
    bool bots = false;
};

constexpr const char* kUsage = "usage: shop-sandbox --port N --data DIR [options]";

// Exits with status 2 for any bad command line. main uses 1 for a start-up failure, and help uses
// 0.
[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "shop-sandbox: " << problem << "\n" << kUsage << "\n(shop-sandbox --help lists the options)\n";
    std::exit(2);
}

[[noreturn]] void help(const Arguments& defaults) {
    std::cout << kUsage << "\n"
              << "The sandbox shop server on 127.0.0.1, for tests and for running the client.\n\n"
              << "  --port N             port to listen on; 0 picks a free one, printed on the first line\n"
              << "  --data DIR           the sandbox's data folder (created when missing)\n"
              << "  --seed-data DIR      catalogue, users and configuration to start from\n"
              << "                       (default: " << defaults.seedDir << ")\n"
              << "  --pictures DIR       the pictures the build drew (default: " << defaults.picturesDir << ")\n"
              << "  --seed S             varies the generated history and keys (default: " << defaults.seed << ")\n"
              << "  --countdown SECONDS  time from a sell-out to its announcement (default: " << defaults.countdown
              << ")\n"
              << "  --bots               simulated buyers take shares every few seconds (default: off)\n"
              << "  --help               show this and exit\n";
    std::exit(0);
}

// Accepts only a whole number within [low, high]. "80x" fails because used stops at 2 of its 3
// characters. Text outside the range of long long throws out_of_range. Every failure falls through
// to usage, which never returns.
long long numberArgument(const std::string& option, const std::string& text, long long low, long long high) {
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used == text.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    usage(option + " needs a number from " + std::to_string(low) + " to " + std::to_string(high));
}

Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Returns the argument after the option and advances i past it, so the loop does not read
        // the value as an option. An option that is last on the line ends in usage.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(option + " needs a value");
            return argv[++i];
        };
        if (option == "--help" || option == "-h") {
            // Help prints fresh defaults rather than the options parsed so far, and it exits at
            // once even if later arguments are bad.
            help(Arguments{});
        } else if (option == "--port") {
            arguments.port = static_cast<int>(numberArgument(option, value(), 0, 65535));
            havePort = true;
        } else if (option == "--data") {
            arguments.dataDir = value();
        } else if (option == "--seed") {
            // The upper bound 1LL << 62 is positive as a long long, so the cast to the unsigned
            // seed is exact.
            arguments.seed = static_cast<std::uint64_t>(numberArgument(option, value(), 0, 1LL << 62));
        } else if (option == "--countdown") {
            // At most one day, which is 86400 seconds.
            arguments.countdown = static_cast<int>(numberArgument(option, value(), 0, 24 * 3600));
        } else if (option == "--bots") {
            arguments.bots = true;
        } else if (option == "--seed-data") {
            arguments.seedDir = value();
        } else if (option == "--pictures") {
            arguments.picturesDir = value();
        } else {
            usage("unknown option " + option);
        }
    }
    // These checks come after the loop, so options may appear in any order.
    if (!havePort) usage("--port is required");
    if (arguments.dataDir.empty()) usage("--data is required");
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = parseArguments(argc, argv);

    // Termination signals are taken by one waiting thread, so that every other thread keeps
    // running undisturbed until the server is stopped in order.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The mask is set in the main thread before any other thread exists. Every thread created
    // later inherits it, so these signals stay pending until sigwait takes them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client that hangs up early must not end the server through a write to its socket.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        // The data folder is created first. A failure throws filesystem_error, and the catch below
        // turns it into status 1.
        std::filesystem::create_directories(arguments.dataDir);
        sandbox::ShopState state(sandbox::loadSeedData(arguments.seedDir),
                                 {.seed = arguments.seed, .countdownSeconds = arguments.countdown});
        sandbox::EndpointRegistry registry;
        sandbox::registerShopEndpoints(registry);
        const sandbox::PictureShelf pictures(arguments.picturesDir);
        // An empty picture folder only produces a warning; the server still starts.
        if (pictures.size() == 0)
            std::cerr << "shop-sandbox: no pictures in " << arguments.picturesDir
                      << " (the build draws them: cmake --build ... --target sandbox-pictures)\n";
        sandbox::SandboxServer server(state, registry, pictures);
        // bind returns the port actually bound, which differs from the request when 0 was asked
        // for. A negative value means binding failed.
        const int port = server.bind(arguments.port);
        if (port < 0) {
            std::cerr << "shop-sandbox: cannot bind 127.0.0.1:" << arguments.port << "\n";
            return 1;
        }

        std::atomic<bool> signalled{false};
        // The mask is captured by value. The server is captured by reference, and the join below
        // happens before the server leaves scope.
        std::thread signalWaiter([&server, &signalled, signals] {
            int received = 0;
            sigwait(&signals, &received);
            signalled = true;
            server.stop();
        });
        // The bots object is constructed whether or not bots run; only --bots starts it.
        sandbox::ShopBots bots(state);
        if (arguments.bots) bots.start();

        // endl flushes the line, so a test reading stdout sees the chosen port as soon as the
        // server is bound.
        std::cout << "listening on http://127.0.0.1:" << port << std::endl;
        // Blocks until the server stops, either through the waiter's stop() or on its own. Its
        // result sets the exit status.
        const bool served = server.run();
        bots.stop();
        // The server may also end on its own: wake the signal waiter so that it can be joined.
        if (!signalled) pthread_kill(signalWaiter.native_handle(), SIGTERM);
        signalWaiter.join();
        return served ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "shop-sandbox: " << error.what() << "\n";
        return 1;
    }
}
