#pragma once
// The lossy step before optimising: every frame of an animation brought down to one global
// colour table of a few colours. Only the colours change: every frame keeps its place, size,
// timing, disposal and transparent pixels, and the animation its loop.

#include "gif/base/settings.h"

namespace gifimage {

class TGIFDocument;

// Replaces every colour table of the image by one global table of at most colorCount entries
// (brought into 2..256) and maps every frame's opaque pixels to it through dither. The
// colours are the refined palette of the opaque pixels of all frames, each weighted by how
// many pixels show it; transparent pixels take no part in choosing them nor in dithering, and
// stay transparent. The background index and the colours of plain text go to the nearest
// new colour.
//
// When some frame is transparent, or spareForTransparency asks for it (for an optimisation
// that merges pixels into transparency afterwards), one of the colorCount entries is kept
// for the transparent colour, so that the table never needs a further entry.
void ReduceAnimationColors(TGIFDocument& image, int colorCount, TDitherMethod dither,
                           bool spareForTransparency);

} // namespace gifimage
