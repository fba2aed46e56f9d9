#pragma once
// Moving a frame from its own colour table to the global one, when every colour it shows is
// there: the file then holds no local table for it.

namespace gifimage {

class TGIFDocument;
class TGIFFrame;

// Renumbers the frame's pixels to the entries of the global table that hold the same colours
// and drops its local table, when every colour its pixels use is in the global table, an index
// there is left for its transparent colour, and the frame then takes fewer bytes in a file
// (its pixel data can need more bits per pixel). Answers whether it did.
// imageIndexBits as for PixelDataSize.
bool MoveToGlobalTable(TGIFFrame& frame, int imageIndexBits);

// Appends to the global table every colour that the pixels of frames with a local table show
// and the global table lacks, when the table then holds at most 256 colours; otherwise, or
// when the image has no global table, leaves it as it is. The entries already there keep their
// indices. Answers whether it appended.
bool JoinLocalColors(TGIFDocument& image);

} // namespace gifimage
