// libFuzzer target: any bytes are given to the gdk-pixbuf loader module as gdk-pixbuf gives a
// file; whatever loads is stepped through and saved again.

#include "fuzz/module_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::LoadThroughPixbufModule(data, size);
    return 0;
}
