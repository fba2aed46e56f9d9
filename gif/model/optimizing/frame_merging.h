#pragma once
// Merging a frame into the picture before it: the pixels that repeat what the screen already
// shows become transparent, which the encoder then packs into long runs of one index.

#include <cstdint>
#include <vector>

#include "gif/model/animation_facts.h"
#include "gif/model/optimizing/optimize_options.h"

namespace gifimage {

class TGIFFrame;
class TGlobalTableUse;

// The bytes the frame's pixel data takes in a file, with other pixels in its place when given.
// imageIndexBits is the image's MaxIndexBits, which a pass over many frames takes once (it
// looks at every frame).
std::int64_t PixelDataSize(TGIFFrame& frame, int imageIndexBits,
                           const std::vector<std::uint8_t>& other = {});

// Replaces each pixel of frame that shows the same colour as previous at the same screen
// position by the transparent colour, obtaining one when the frame has none. previous must be
// the frame whose picture the screen holds when frame is drawn; nothing happens when its area
// is restored before (disposal 2 or 3), or when its disposal is one no painter draws (4 to 7),
// nor to a frame without a graphic control, which cannot gain one.
// With OptimizeReuseIndex a transparent colour is taken from the frame's table where it can;
// with OptimizeLongRuns a repeated pixel keeps its colour where that makes longer runs.
// With OptimizeMergeBySize the frame stays as it was when merging does not make its pixel data
// smaller.
void MergeWithPrevious(TGIFFrame& frame, TGIFFrame* previous, TOptimizeOptions options = 0);
// As above, for a pass over many frames that gathered what the global table's frames hold
// once, and keeps it up to date.
void MergeWithPrevious(TGIFFrame& frame, TGIFFrame* previous, TOptimizeOptions options,
                       TGlobalTableUse& use);

// Makes the pixels of frame transparent where repeated (one byte a pixel, in the frame's
// row-major order) is set: the caller found that they show what the screen shows already.
// The transparent colour and the refinements are as for MergeWithPrevious. With
// OptimizeLongRuns, fills may give transparent pixels of the frame the index of the colour the
// screen shows behind them (-1 where there is none), which they may take for longer strings.
void MergeRepeatedPixels(TGIFFrame& frame, const std::vector<std::uint8_t>& repeated,
                         TOptimizeOptions options, TGlobalTableUse& use,
                         const std::vector<std::int16_t>& fills = {});

} // namespace gifimage
