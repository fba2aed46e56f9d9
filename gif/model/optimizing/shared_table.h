#pragma once
// Moving a frame from its own colour table to the global one, when every colour it shows is
// there: the file then holds no local table for it.

namespace gifimage {

class TGIFFrame;

// Renumbers the frame's pixels to the entries of the global table that hold the same colours
// and drops its local table, when every colour its pixels use is in the global table, an index
// there is left for its transparent colour, and the frame then takes fewer bytes in a file
// (its pixel data can need more bits per pixel). Answers whether it did.
// imageIndexBits as for PixelDataSize.
bool MoveToGlobalTable(TGIFFrame& frame, int imageIndexBits);

} // namespace gifimage
