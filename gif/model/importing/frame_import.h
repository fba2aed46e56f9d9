#pragma once
// Importing other graphics into a frame: bitmaps, icons, metafiles, other graphics and the
// graphic of a picture.

#include "host/core/gdi_objects.h"

namespace host {
class TIcon;
class TMetafile;
class TPersistent;
} // namespace host

namespace gifimage {

class TGIFFrame;

// A bitmap of 1, 4 or 8 bits keeps its indices and colours; deeper ones are reduced by the
// image's ReductionMethod, DitherMethod, ReductionBitCount and ReductionPalette. Transparent
// pixels (the bitmap's transparent colour, the icon's mask, what a metafile leaves untouched)
// get a colour of their own and a graphic control extension. A source that is no graphic
// raises the conversion error unless it can make itself a frame. A failed import leaves the
// frame empty.
void ImportIntoFrame(TGIFFrame& frame, const host::TPersistent* source);

// Makes the pixels that mask marks (a bitmap of the frame's size, non-zero where transparent;
// it stays the caller's) transparent.
void ApplyMaskHandle(TGIFFrame& frame, host::gdi::HBITMAP mask);
// Makes the pixels transparent that the icon's mask leaves out, or that the metafile leaves
// untouched (it is drawn on white and on black; what differs is not drawn). The frame has the
// graphic's size.
void ApplyIconMask(TGIFFrame& frame, host::TIcon& icon);
void ApplyMetafileMask(TGIFFrame& frame, host::TMetafile& metafile);

} // namespace gifimage
