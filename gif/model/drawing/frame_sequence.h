#pragma once
// The pictures of an animation, composed one by one as a viewer sees them, for a program that
// wants pixels rather than a canvas to paint on: each frame drawn over what the frames before
// it left on the logical screen, after their disposal, handed over as RGBA bytes at once. The
// composing is the painter's own (RecordAnimation); no delay is waited for and no clock is
// needed, so a long animation is composed as fast as its frames can be drawn.

#include <cstdint>
#include <functional>
#include <vector>

#include "host/core/colors.h"

namespace gifimage {

class TGIFDocument;

// One composed picture: the whole logical screen after frame Frame of pass Pass (0 for the
// first) was drawn.
struct TComposedFrame {
    int Frame = 0;
    int Pass = 0;
    // How long a viewer shows the picture before the next one, in milliseconds, as the
    // animation's threaded painter times it (12 ms per hundredth, the library's minimum and
    // default delays applied); 0 for a still picture, which has no time of its own.
    int DelayMs = 0;
    int Width = 0;
    int Height = 0;
    // Width x Height pixels of red, green, blue and 255, row by row from the top. Where no
    // frame has drawn, or a frame's pixels are transparent, the background colour shows.
    std::vector<std::uint8_t> Rgba;
};

// Gets each picture in turn, on the calling thread; answers false to stop the composing.
using TComposedFrameSink = std::function<bool(const TComposedFrame& picture)>;

// Composes passes passes of the image (the passes after the first start at the frame that
// carries the looping extension; passes are composed as asked, whatever the loop count: read
// it with LoopInForce) onto a screen filled with background, and hands every picture to sink.
// An image without frames or of no size composes nothing. Raises what went wrong: the
// sink's exception, or the painter's failure (a frame that cannot be drawn, memory that ran
// out). Runs on the calling thread, which must be the thread that drives the image; the
// image's OnFrameEnd, OnAnimationRepeat and OnGIFWarning serve the composing meanwhile and
// are put back afterwards.
void ComposeFrames(TGIFDocument& image, int passes, host::TColor background,
                   const TComposedFrameSink& sink);

} // namespace gifimage
