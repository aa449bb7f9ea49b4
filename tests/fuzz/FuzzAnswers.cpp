// The fuzzer's entry, in libFuzzer's form: MutationRunner calls it, and so would libFuzzer.

#include "AnswerStage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    answerfuzz::runOnce({reinterpret_cast<const char*>(data), size});
    return 0;
}
