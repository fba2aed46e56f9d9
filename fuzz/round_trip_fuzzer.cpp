// libFuzzer target: any bytes are read as a GIF stream; whatever loads is written again with
// both encoders and read back, which must give the same frames.

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::RoundTrip(data, size);
    return 0;
}
