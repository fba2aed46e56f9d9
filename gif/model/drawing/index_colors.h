#pragma once
// TIndexColors: the device pixel (blue, green, red, 0) of each of the 256 indices under a
// palette, black past its entries, as an 8-bit bitmap built with that palette shows them. Read
// from the palette on first use and again only for another palette: a handle is never reused,
// so the same handle means the same colours. On the thread that draws.

#include <cstdint>
#include <vector>

#include "host/core/gdi_objects.h"

namespace gifimage {

class TIndexColors {
public:
    const std::uint32_t* Of(host::gdi::HPALETTE palette);

private:
    host::gdi::HPALETTE Palette_ = 0;
    std::vector<std::uint32_t> Colors_; // empty until first read
};

} // namespace gifimage
