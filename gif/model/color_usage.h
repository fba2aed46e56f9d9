#pragma once
// Counting and renumbering the pixels of the frames that use a colour table.

#include "gif/model/color_map.h"

namespace gifimage {

class TGIFFrame;

void ResetUsage(TColorUsage& usage, int entryCount);
// Adds the frame's pixels to the counts; pixels beyond the table are not counted.
void CountFrameUsage(const TGIFFrame& frame, TColorUsage& usage, int entryCount);
// Renumbers the frame's pixels and its transparent index through map.
void RemapFramePixels(TGIFFrame& frame, const TColorRemap& map);

} // namespace gifimage
