// libFuzzer target: any bytes are read through the Qt image handler as Qt reads a file;
// whatever loads is read to its end and its first picture written again.

#include "fuzz/module_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ReadThroughQtHandler(data, size);
    return 0;
}
