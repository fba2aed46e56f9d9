#pragma once
// How graphics become the bitmaps that frames import: drawn onto a 24-bit bitmap or copied into
// one, with the mask of the pixels that are transparent.

#include <memory>

#include "host/core/colors.h"
#include "host/graphics/bitmap.h"

namespace host {
class TIcon;
class TMetafile;
} // namespace host

namespace gifimage {

class TPixelMask;

// The pixels of the bitmap's transparent colour; null for a bitmap that is not transparent.
std::unique_ptr<TPixelMask> TransparentPixels(const host::TBitmap& bitmap);

// The bitmap gets the graphic's size and 24 bits per pixel, and the graphic is drawn on it at
// (0, 0).
void RenderToBitmap(host::TBitmap& bitmap, host::TGraphic& graphic);

// The icon's AND mask, from the platform's bitmaps of the icon.
std::unique_ptr<TPixelMask> IconMask(host::TIcon& icon);

// The bitmap gets the metafile's size and 24 bits per pixel, is filled with color and the
// metafile is drawn on it.
void RenderMetafileOn(host::TBitmap& bitmap, host::TMetafile& metafile, host::TColor color);

// The pixels the metafile leaves untouched; onWhite is its rendering on white.
std::unique_ptr<TPixelMask> MetafileMask(host::TMetafile& metafile, host::TBitmap& onWhite);

// Makes bitmap the picture of graphic and answers its transparent pixels (null: none). Icons
// and metafiles are drawn, falling back to the bitmap copy; other graphics are copied, falling
// back to drawing. An icon's mask is its AND mask; a metafile's the pixels it leaves untouched.
std::unique_ptr<TPixelMask> RenderForImport(const host::TGraphic& graphic, host::TBitmap& bitmap);

} // namespace gifimage
