#pragma once
// The clipboard format of GIF images: one movable memory block holding a complete GIF stream,
// registered under the name "GIF Image".

#include <cstdint>

namespace gifimage {

// The format's identifier; the same name always gives the same identifier, so it is registered
// on first use (library start-up does it).
std::uint16_t GIFClipboardFormat();

} // namespace gifimage
