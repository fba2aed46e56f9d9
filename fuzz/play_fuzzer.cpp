// libFuzzer target: any bytes are read as a GIF stream; whatever loads is played to its end,
// drawn straight and composed.

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::PlayAndCompose(data, size);
    return 0;
}
