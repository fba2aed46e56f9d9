#pragma once
// The dither engine of each dither method: nearest colour, or one of the six error diffusions.

#include <memory>

#include "gif/base/settings.h"
#include "gif/color/dither_engine.h"

namespace gifimage {

// The lookup must outlive the engine. Raises GIFException "Invalid dither method" for a value
// outside the enumeration.
std::unique_ptr<TDitherEngine> MakeDitherEngine(TDitherMethod method, int rowWidth,
                                                TColorLookup& lookup);

} // namespace gifimage
