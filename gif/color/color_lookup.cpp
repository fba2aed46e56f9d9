#include "gif/color/color_lookup.h"

namespace gifimage {

TColorLookup::TColorLookup(host::gdi::HPALETTE) {}

} // namespace gifimage
