#pragma once
// The global colour table ordered for the frames that share it: a frame's pixel data is coded
// with as few bits a pixel as its largest index needs, so the colours that many frames show
// belong in front, where the frames that show only those can use short codes.

namespace gifimage {

class TGIFDocument;

// In place of sorting the global table by use: orders it by the number of its frames that use
// each colour (their pixels or transparent index), then by use, the most first, renumbering
// every use, and drops the colours nothing uses. The caller checked that no frame of the table
// holds an index beyond it; nothing happens while the image says sorting means nothing.
void SortGlobalTableByFrames(TGIFDocument& image);

} // namespace gifimage
