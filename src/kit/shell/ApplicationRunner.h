#pragma once

namespace kit {

// Runs the launched application until it quits: in a desktop window, or headless (no display
// needed) on the main run loop; either way optionally with the automation console on the
// standard streams. A window that cannot be opened falls back to headless with a log line.
class ApplicationRunner {
public:
    struct Mode {
        bool headless = false;
        bool automation = false;
    };

    // Starts loading, on a thread of its own, what run() will need and takes a while to load (the
    // desktop window's library), so that it loads while the application launches. Call early.
    static void prepare(Mode mode);
    // Answers the process's exit status.
    static int run(Mode mode);
};

}  // namespace kit
