// libFuzzer target: any bytes are read as a BMP file, an icon and a metafile; whatever loads is
// imported as a GIF frame, written and read back.

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ImportPicture(data, size);
    return 0;
}
