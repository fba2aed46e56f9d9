#pragma once
// What a day picture should put on the screen, worked out from the picture itself: where it
// never paints (so the window colour must show), and the colours of its first frame.

#include <string>
#include <vector>

#include "tests/app/e2e/x_tools.h"

namespace e2e {

struct PictureExpectation {
    int Width = 0, Height = 0; // the logical screen
    int Frames = 0;
    // Per pixel, rows top first: no frame paints it (each frame is transparent there or does
    // not reach it).
    std::vector<bool> NeverPainted;
    // Per pixel: the first frame paints it, in FirstFrameColor.
    std::vector<bool> FirstFrameOpaque;
    std::vector<Rgb> FirstFrameColor;

    int NeverPaintedCount() const;
};

// For one of the embedded pictures ("Bild1" ... "Bild32").
PictureExpectation ExpectationFor(const std::string& pictureName);

} // namespace e2e
