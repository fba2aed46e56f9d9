#pragma once
// The small view a loaded image is played in: whatever size the fuzzer's bytes claim, the
// frames and the screen the painters compose are at most a side square, so that one input
// costs what a small picture costs and big screens are played too instead of left out.

#include "gif/model/facade/image.h"

namespace fuzzing {

// Crops every frame to its first side x side pixels, and the logical screen to side x side.
// Positions shrink with the screen, so frames keep their order across it and a frame that
// covered the screen covers the view. A frame that already fits is left untouched.
void FitIntoView(gifimage::TGIFImage& image, int side);

} // namespace fuzzing
