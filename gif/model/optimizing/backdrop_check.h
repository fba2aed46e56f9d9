#pragma once
// Which frames that restore the background could restore less of their area, found by playing
// the animation on the screen model: a frame that keeps its picture instead restores nothing,
// a cropped frame only its new area.
//
// A frame that restores the background clears its area to the backdrop before the next frame
// is drawn. Leaving a pixel of the area alone instead shows the same, once the next frame is
// drawn, when the next frame paints it or it shows the backdrop anyway. The next frame must not
// restore the previous picture, which it would bring back. The check holds for every pass,
// repetitions included.

#include <vector>

#include "host/core/types.h"

namespace gifimage {

class TGIFDocument;

// For every frame, whether it may restore only kept (its entry, in screen coordinates; an
// empty rectangle for none of its area) as above; false for frames that do not restore the
// background, for the last one (the repetition follows it) and for all frames of an animation
// whose passes do not settle.
std::vector<bool> UnrestoredPixelsShowNothing(TGIFDocument& image,
                                              const std::vector<host::TRect>& kept);

} // namespace gifimage
