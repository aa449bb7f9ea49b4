/*
 * Gives the leak checker the suppression list through its default-suppressions hook.
 */
#include "support/LeakSuppressions.h"

extern "C" const char* __lsan_default_suppressions() { return kLeakSuppressions; }
