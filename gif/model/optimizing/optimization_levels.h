#pragma once
// The three levels of optimisation that the command line and the benchmarks offer, on top of
// OptimizeImage. Every level leaves the animation exactly as it was.

#include <cstdint>
#include <vector>

#include "gif/model/optimizing/optimize_options.h"

namespace gifimage {

class TGIFDocument;

// The passes of a level: 1 sorts the colour tables and cleans up, 2 also merges repeated
// pixels into transparency and crops, 3 runs the passes of 2 in several ways, keeps the one
// that encodes smallest and stores interlaced frames in row order where that is smaller.
TOptimizeOptions LevelPasses(int level);

// Optimises image at level 1 to 3, or with the given passes (level 0). A level tries its ways
// on images read back from the image as written, and the image takes the smallest result only
// when it writes fewer bytes than the image did: no level makes a file larger. It tells its
// progress as one "Optimizing..." from 0 to 100; an EAbort from the progress handler leaves
// the image as it was and is raised again. The caller's handlers stay. Level 3 weighs its
// ways as written with the smallest codes (TGIFDocument::SmallestCodes) and leaves the image
// set to be saved so.
void OptimizeAtLevel(TGIFDocument& image, int level, TOptimizeOptions passes = 0);

// The image as written, in memory.
std::vector<std::uint8_t> EncodedBytes(TGIFDocument& image);

} // namespace gifimage
