#pragma once
// OptimizeImage: makes an image smaller to write while it shows exactly the same animation.

#include "gif/base/settings.h"
#include "gif/model/optimizing/optimize_options.h"

namespace gifimage {

class TGIFDocument;

// Colour tables sorted, repeated pixels made transparent, transparent borders cropped, and what
// shows nothing dropped, as options allow. Whatever plays the image is stopped first; a painter
// started meanwhile waits for each pass to end; "Optimizing..." reports progress. No colours
// are reduced: with OptimizeReduceColors alone the method is only checked ("Invalid reduction
// method" for reduceCustomPalette).
void OptimizeImage(TGIFDocument& image, TOptimizeOptions options, TReductionMethod reductionMethod);

} // namespace gifimage
