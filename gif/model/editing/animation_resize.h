#pragma once
// Scaling an animation. Frames that draw over what earlier frames left cannot be scaled one by
// one (a scaled transparent edge would blend with pixels it never covered), so each picture
// the animation shows is composed, scaled as a whole, and stored as a frame of the whole new
// screen that is restored to the background after it: the result shows the input's pictures,
// scaled, whatever the disposals.

namespace gifimage {

class TGIFDocument;

enum class TResizeFilter {
    Box,      // the average of the area each new pixel covers: sharp, the choice for shrinking
    Mitchell, // a smooth cubic (B = C = 1/3)
    Lanczos,  // three lobes of the windowed sinc: the sharpest smooth one
};

// Scales the logical screen and every picture to width x height (1 to 65535 each). A new
// pixel is transparent where most of what it covers is; the others take the nearest colour of
// the colours the picture showed before scaling (of its frame's table when it showed more
// than 255). Delays, the loop count and comments stay. Raises on a size out of range, when the
// frames of the new size would pass the library's pixel limit (MaxImagePixels), or when
// a disposal players read differently (4 to 7) leaves the pictures unknown.
void ResizeAnimation(TGIFDocument& document, int width, int height, TResizeFilter filter);

} // namespace gifimage
