#pragma once
// The three levels of optimisation that the command line and the benchmarks offer, on top of
// OptimizeImage. Every level leaves the animation exactly as it was.

#include <cstdint>
#include <vector>

#include "gif/model/optimizing/optimize_options.h"

namespace gifimage {

class TGIFImage;

// The passes of a level: 1 sorts the colour tables and cleans up, 2 also merges repeated
// pixels into transparency and crops, 3 runs the passes of 2 in several ways, keeps the one
// that encodes smallest and stores interlaced frames in row order where that is smaller.
TOptimizeOptions LevelPasses(int level);

// Optimises image at level 1 to 3, or with the given passes (level 0). A level works on copies
// and keeps the smallest result as written, the image as it was among them, so that no level
// makes the image larger; it tells its progress as one "Optimizing..." from 0 to 100, and an
// EAbort from the progress handler leaves the image as it was and is raised again. The
// caller's handlers stay.
void OptimizeAtLevel(TGIFImage& image, int level, TOptimizeOptions passes = 0);

// The image as written, in memory.
std::vector<std::uint8_t> EncodedBytes(TGIFImage& image);

} // namespace gifimage
