#pragma once
// Cropping a frame to the part that is not transparent: the border it cuts away showed the
// screen behind anyway.

#include "host/core/types.h"

namespace gifimage {

class TGIFFrame;

// Whether the frame has a transparent colour and every one of its pixels holds it.
bool ShowsNothing(TGIFFrame& frame);

// Where the frame stands on the screen once cropped: the bounds of its pixels that are not
// transparent (its top-left pixel for a frame transparent all over), or its bounds when it has
// no transparent colour.
host::TRect CroppedBounds(TGIFFrame& frame);

// Cuts away the outer rows and columns that hold only the transparent colour, moving the
// frame's position so that every kept pixel stays where it was on the screen. A frame that is
// transparent all over keeps its top-left pixel: deleting it, with its delay, disposal and
// extensions, is for the caller to decide. Nothing happens to an empty frame or one without
// a transparent colour.
void CropTransparentBorders(TGIFFrame& frame);

} // namespace gifimage
