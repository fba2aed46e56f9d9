#pragma once
// TGIFSubImage: one frame — the run of extensions before it, the image descriptor, an optional
// local colour table and the pixels, one colour index per pixel, row-major, top row first.
// Reading is in sub_image.cpp; drawing in gif/model/drawing, writing in gif/model/saving,
// copying in gif/model/copying, importing other graphics in gif/model/importing.

#include <cstdint>
#include <memory>
#include <vector>

#include "gif/model/extension_list.h"
#include "gif/model/item.h"
#include "gif/model/local_color_map.h"
#include "host/core/gdi_objects.h"
#include "host/core/types.h"
#include "host/graphics/graphic.h"

namespace host {
class TBitmap;
class TGraphic;
} // namespace host

namespace gifimage {

class TDIB;
class TDIBWriter;
class TFrameMaskBits;
class TPixelMask;
class TGIFColorMap;
class TGIFGraphicControlExtension;

inline constexpr std::uint8_t bsImageSeparator = 0x2C;

#pragma pack(push, 1)
// The ten image descriptor bytes as they stand in the stream (little-endian fields).
struct TImageDescriptor {
    std::uint8_t Separator;
    std::uint16_t Left;
    std::uint16_t Top;
    std::uint16_t Width;
    std::uint16_t Height;
    std::uint8_t PackedByte;
};
#pragma pack(pop)
static_assert(sizeof(TImageDescriptor) == 10);

// Packed byte of the image descriptor.
inline constexpr std::uint8_t idLocalColorTable = 0x80;
inline constexpr std::uint8_t idInterlaced = 0x40;
inline constexpr std::uint8_t idSort = 0x20;
inline constexpr std::uint8_t idReserved = 0x18;
inline constexpr std::uint8_t idColorTableSize = 0x07;

class TGIFSubImage : public TGIFItem {
public:
    explicit TGIFSubImage(TGIFImage* owner);
    ~TGIFSubImage() override;
    std::string ClassName() const override { return "TGIFSubImage"; }

    // Copies another frame (gif/platform/frame_copy.cpp) or imports any other graphic: a
    // bitmap, an icon, a metafile, another graphic or the graphic of a picture. A bitmap of 1, 4
    // or 8 bits keeps its indices and colours; deeper ones are reduced by the image's
    // ReductionMethod, DitherMethod, ReductionBitCount and ReductionPalette. Transparent pixels
    // (the bitmap's transparent colour, the icon's mask, what a metafile leaves untouched) get a
    // colour of their own and a graphic control extension. A failed import leaves the frame
    // empty.
    void Assign(const host::TPersistent* source) override;
    // 89a for a sorted local table or any extension.
    TGIFVersion RequiredVersion() const override;

    // Returns the frame to the empty state; left and top stay.
    void ResetFrame();
    bool IsEmpty() const;

    // Pixel storage. AllocatePixels makes zeroed storage of width * height bytes (none for an
    // empty frame), or storage left as it comes for a caller that writes every pixel itself;
    // an allocation that fails raises EOutOfMemory.
    void AllocatePixels(bool zeroed = true);
    void ReleasePixels();
    // Makes sure there is storage; raises "Image is empty" for a frame of no pixels.
    void EnsurePixels();
    std::uint8_t* Pixels() { return Pixels_.get(); }
    const std::uint8_t* Pixels() const { return Pixels_.get(); }
    std::int64_t PixelBytes() const { return PixelBytes_; }
    // Row and pixel access; coordinates outside the frame raise "Invalid pixel coordinates".
    std::uint8_t* RowPointer(int y);
    std::uint8_t PixelAt(int x, int y);

    int FrameLeft() const { return Descriptor_.Left; }
    int FrameTop() const { return Descriptor_.Top; }
    int FrameWidth() const { return Descriptor_.Width; }
    int FrameHeight() const { return Descriptor_.Height; }
    void SetFrameLeft(int value) { SetFrameBounds(value, FrameTop(), FrameWidth(), FrameHeight()); }
    void SetFrameTop(int value) { SetFrameBounds(FrameLeft(), value, FrameWidth(), FrameHeight()); }
    void SetFrameWidth(int value) { SetFrameBounds(FrameLeft(), FrameTop(), value, FrameHeight()); }
    void SetFrameHeight(int value) { SetFrameBounds(FrameLeft(), FrameTop(), FrameWidth(), value); }
    // Sets all four bounds; a new size gets new zeroed pixels, and a logical screen too small
    // for the frame is grown (with warnings unless it was empty). Bounds that no logical
    // screen can hold (beyond 65535, or negative) raise GIFException and change nothing.
    void SetFrameBounds(int left, int top, int width, int height);
    host::TRect FrameBounds() const;

    const TImageDescriptor& Descriptor() const { return Descriptor_; }
    TImageDescriptor& Descriptor() { return Descriptor_; }
    bool IsInterlaced() const { return (Descriptor_.PackedByte & idInterlaced) != 0; }
    // The local table when it has entries, else the image's global table when that has
    // entries, else the (empty) local table.
    TGIFColorMap& EffectiveColorMap();
    const TGIFColorMap& EffectiveColorMap() const;
    int IndexBits() const { return LocalColorMap_->BitsNeeded(); }
    int ColorResolutionBits() const { return IndexBits() - 1; }
    // Brings the packed byte in line with the local table before the descriptor is written.
    void PrepareDescriptor();

    TGIFLocalColorMap& LocalColorMap() { return *LocalColorMap_; }
    const TGIFLocalColorMap& LocalColorMap() const { return *LocalColorMap_; }
    TGIFExtensionList& Extensions() { return *Extensions_; }
    const TGIFExtensionList& Extensions() const { return *Extensions_; }

    bool HasTransparency() const { return HasTransparency_; }
    void SetHasTransparency(bool value) { HasTransparency_ = value; }
    TGIFGraphicControlExtension* ControlExtension() const { return ControlExtension_; }
    void SetControlExtension(TGIFGraphicControlExtension* extension) {
        ControlExtension_ = extension;
    }

    // Rendering caches, built from the pixels on demand and dropped when they change. The code
    // is in gif/model/drawing.
    //
    // The frame's bitmap: 8 bits per pixel with a 256-entry colour table from FramePalette,
    // the frame's own indices (or, while the image dithers, browser-safe ones). Built on first
    // use, together with the mask when one is due; null for an empty frame, and when a
    // progress handler cancelled the building with EAbort (the next read tries again).
    host::TBitmap* FrameBitmap();
    bool HasFrameBitmap() const { return FrameBitmap_ != nullptr; }
    // Replaces the bitmap with a new empty one, for a picture that is assigned to the frame.
    void NewFrameBitmap();
    void ReleaseFrameBitmap();
    // Monochrome, the frame's size, 1 where a pixel has the transparent index; exists only
    // when some pixel is transparent.
    host::gdi::HBITMAP FrameMask() const { return FrameMask_; }
    bool MaskPending() const { return MaskPending_; }
    // Whether the frame has a mask, building bitmap and mask first when the mask is pending.
    bool HasFrameMask();
    void ReleaseFrameMask();
    // The palette the bitmap is built with: the bitmap's own, the one stored, the browser-safe
    // palette while the image dithers, the image's palette for a frame without a local table,
    // or the local table's. Owned by whichever object stores it.
    host::gdi::HPALETTE FramePalette();
    // Stores (and owns) the palette; a bitmap built with another palette is dropped.
    void SetFramePalette(host::gdi::HPALETTE palette);

    // Drawing on the canvas's thread. rect stands for the image's whole logical screen: the
    // frame goes to its place inside it, stretched to its scale, or tiled over it at its own
    // size. With transparent, pixels of the transparent colour leave the canvas as it was.
    void PaintFrame(host::TCanvas& canvas, const host::TRect& rect, bool transparent, bool tile);
    // Draws the bitmap into rect itself (or tiles it over rect from the frame's offset).
    void StretchPaintFrame(host::TCanvas& canvas, const host::TRect& rect, bool transparent,
                           bool tile);
    // The frame's bounds mapped from the logical screen into dest.
    host::TRect ScaleFrameRect(const host::TRect& dest) const;
    // Where a tiled frame goes over rect: at its own size, from its offset, at every multiple
    // of the logical screen that starts inside rect.
    std::vector<host::TRect> FrameTiles(const host::TRect& rect) const;

    // A bitmap destination gets a copy of the frame's bitmap; others raise the assignment
    // error.
    void AssignTo(host::TPersistent* dest) const override;

    // Reads one frame: its run of extensions and, unless that run ends at ";" or at the end of
    // the stream, its image.
    void LoadFromStream(host::TStream& stream) override;
    void SaveToStream(host::TStream& stream) override;
    // SaveToStream with the image's MaxIndexBits already known, as the frame list writes every
    // frame of an image.
    void SaveToStream(host::TStream& stream, int imageIndexBits);
    // Writes the image data that follows the descriptor and the local table, with the encoder
    // the image's Encoding names.
    void WritePixelData(host::TStream& stream) const;
    void WritePixelData(host::TStream& stream, int imageIndexBits) const;

    // Makes the pixels that mask marks (a bitmap of the frame's size, non-zero where
    // transparent; it stays the caller's) transparent.
    void ApplyMaskHandle(host::gdi::HBITMAP mask);

private:
    // Importing (gif/model/importing).
    void Import(const host::TPersistent* source);
    void ImportBitmap(const host::TBitmap& bitmap, const TPixelMask* mask);
    void ImportGraphic(const host::TGraphic& graphic);
    void ConversionProgress(host::TProgressStage stage, int percent, bool redraw);
    void CopyProgress(int y);
    void CopyIndices1(TDIB& reader);
    void CopyIndices4(TDIB& reader);
    void CopyPackedIndices(TDIB& reader, int bits);
    void CopyIndices8(TDIB& reader);
    void IndexTrueColor(TDIB& reader, const TPixelMask* leftOut);
    void ApplyMaskBitmap(const TPixelMask& mask);
    // Frees a table entry for the transparent colour: the least used colour joins its nearest.
    void MergeLeastUsedColor();

    void ReadImage(host::TStream& stream);
    void DecodeFramePixels(host::TStream& stream);

    // The two ways of building the bitmap: the frame's own colours, or dithered to the
    // browser-safe palette.
    std::unique_ptr<host::TBitmap> BuildPlainBitmap();
    std::unique_ptr<host::TBitmap> BuildDitheredBitmap();
    bool MaskDue() const;
    void RenderingProgress(host::TProgressStage stage, int percent, bool redraw);
    // Both routes: the running notification every 32 rows, so that it costs nothing next to
    // the rows; and the end of a build that got through, which loads the bitmap and takes the
    // mask (a build that fails leaves the mask due).
    void RowProgress(int y, int height);
    void FinishBuild(TDIBWriter& writer, const TFrameMaskBits* mask);
    // SetFramePalette with the image's DocumentLock() held.
    void StoreFramePalette(host::gdi::HPALETTE palette);
    void PaintMasked(host::TCanvas& canvas, const host::TRect& rect, bool tile);
    void PaintOpaque(host::TCanvas& canvas, const host::TRect& rect, bool tile);

    std::unique_ptr<host::TBitmap> FrameBitmap_;
    host::gdi::HBITMAP FrameMask_ = 0;
    bool MaskPending_ = true;
    host::gdi::HPALETTE FramePalette_ = 0;
    std::unique_ptr<std::uint8_t[]> Pixels_;
    std::int64_t PixelBytes_ = 0;
    std::unique_ptr<TGIFLocalColorMap> LocalColorMap_;
    TImageDescriptor Descriptor_{};
    std::unique_ptr<TGIFExtensionList> Extensions_;
    bool HasTransparency_ = false;
    TGIFGraphicControlExtension* ControlExtension_ = nullptr;
};

} // namespace gifimage
