// Leak checking in the sanitizer builds: the font configuration library keeps its caches for the
// whole process and never frees them, which is not a fault of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
