#pragma once

// Leaks the sanitizer builds report that are not ours: the font configuration library keeps its
// caches for the whole process and never frees them. Test programs hand the list to the leak
// checker through its hook (LeakSuppressions.cpp); the client programs they start get it as a
// file named in LSAN_OPTIONS (ClientProcess).
inline constexpr const char* kLeakSuppressions = "leak:libfontconfig.so\n";
