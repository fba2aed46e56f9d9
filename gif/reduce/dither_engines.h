#pragma once
// The dither engine of each dither method: nearest colour, or one of the six error diffusions,
// and the engine's walk over a row whose transparent pixels take no part.

#include <memory>

#include "gif/base/settings.h"
#include "gif/color/dither_engine.h"

namespace gifimage {

// The lookup must outlive the engine. Raises GIFException "Invalid dither method" for a value
// outside the enumeration.
std::unique_ptr<TDitherEngine> MakeDitherEngine(TDitherMethod method, int rowWidth,
                                                TColorLookup& lookup);

// The engine's walk over one row of blue, green, red pixels. The pixels leftOut marks
// (non-zero; leftOut may be null) are stepped over, so that the errors of the others stay
// under their own columns, and get leftOutIndex.
void MapRowLeavingOut(TDitherEngine& engine, const std::uint8_t* bgrRow,
                      const std::uint8_t* leftOut, std::uint8_t leftOutIndex,
                      std::uint8_t* indexRow);

} // namespace gifimage
