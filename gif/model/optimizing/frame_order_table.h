#pragma once
// The global colour table ordered for the frames that share it: a frame's pixel data is coded
// with as few bits a pixel as its largest index needs, so the colours that many frames show
// belong in front, where the frames that show only those can use short codes.

namespace gifimage {

class TGIFDocument;

// Orders the global table by the number of its frames that use each colour (their pixels or
// transparent index), then by use, the most first, renumbering every use, and drops the
// colours nothing uses. The caller checked that the table may be sorted.
void SortGlobalTableByFrames(TGIFDocument& image);

} // namespace gifimage
