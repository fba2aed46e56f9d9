#pragma once
// Which frames can keep their picture instead of restoring the background, found by playing
// the animation on a mask of the screen that tells, for every pixel, whether it still shows
// what lies behind the animation (the backdrop) or some frame's colour.
//
// A frame that restores the background clears its area to the backdrop before the next frame
// is drawn. Keeping the picture instead shows the same, once the next frame is drawn, when
// every pixel of the area is either painted by the next frame or shows the backdrop anyway.
// The next frame must not restore the previous picture, which it would bring back. Since a
// repetition starts over what the last pass left, the check holds for every pass: the mask is
// played until the picture a pass starts on repeats.

#include <vector>

namespace gifimage {

class TGIFImage;

// For every frame, whether its "restore background" can become "keep" as above; false for
// every other frame, for the last one (the repetition follows it) and for all frames of an
// animation whose passes do not settle.
std::vector<bool> BackgroundRestoresThatShowNothing(TGIFImage& image);

} // namespace gifimage
