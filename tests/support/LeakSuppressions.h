#pragma once

// Leaks the sanitizer builds report that are not ours: the font configuration library keeps its
// caches for the whole process and never frees them; SDL 2 keeps the thread-local block of a
// thread it did not start (the window's library starts its video on one of ours) and its D-Bus
// connection, which libdbus keeps buffers for. Test programs hand the list to the leak checker
// through its hook (LeakSuppressions.cpp); the client programs they start get it as a file named
// in LSAN_OPTIONS (ClientProcess), and so do those scripts/quit-loop starts.
inline constexpr const char* kLeakSuppressions = "leak:libfontconfig.so\nleak:libSDL2-2.0.so\nleak:libdbus-1.so\n";
