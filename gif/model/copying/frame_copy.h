#pragma once
// Copying one frame into another.

namespace gifimage {

class TGIFFrame;

// Makes dest a copy of source: bounds, transparency, pixels, local table and extensions (the
// extensions through their byte form, which each reader accepts exactly). A bitmap the source
// has already built is taken over.
void CopyFrame(TGIFFrame& dest, const TGIFFrame& source);

} // namespace gifimage
