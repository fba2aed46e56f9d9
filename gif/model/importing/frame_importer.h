#pragma once
// TFrameImporter: the steps of importing a graphic into one frame. Its members live in
// frame_import.cpp, row_copies.cpp and mask_steps.cpp.

#include <cstdint>

#include "host/core/types.h"
#include "host/graphics/graphic.h"

namespace host {
class TBitmap;
class TPersistent;
} // namespace host

namespace gifimage {

class TDIB;
class TGIFFrame;
class TPixelMask;

class TFrameImporter {
public:
    explicit TFrameImporter(TGIFFrame& frame) : Frame_(frame) {}

    void Import(const host::TPersistent* source);
    void ApplyMaskBitmap(const TPixelMask& mask);

private:
    void ApplyMaskLocked(const TPixelMask& mask);
    void ImportBitmap(const host::TBitmap& bitmap, const TPixelMask* mask);
    void ImportGraphic(const host::TGraphic& graphic);
    void ConversionProgress(host::TProgressStage stage, int percent, bool redraw);
    void CopyProgress(int y);
    // The rows of the bitmap (of the frame's size) into the frame's pixels, which the caller
    // edits; the colour table comes along.
    void CopyRows(host::TBitmap& bitmap, std::uint8_t* pixels, const TPixelMask* mask);
    void CopyPackedIndices(TDIB& reader, int bits, std::uint8_t* pixels);
    void CopyIndices8(TDIB& reader, std::uint8_t* pixels);
    void IndexTrueColor(TDIB& reader, const TPixelMask* leftOut, std::uint8_t* pixels);
    // Frees a table entry for the transparent colour: the least used colour joins its nearest.
    void MergeLeastUsedColor();

    TGIFFrame& Frame_;
};

} // namespace gifimage
