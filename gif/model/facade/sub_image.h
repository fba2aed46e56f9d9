#pragma once
// TGIFSubImage: one frame of a TGIFImage — the frame's data and reader (TGIFFrame, in
// gif/model/frame.h) with the member functions of drawing, writing, copying and importing
// that callers know, each forwarding to its service. Its members are in sub_image.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "host/core/gdi_objects.h"
#include "host/core/types.h"

namespace host {
class TBitmap;
class TCanvas;
class TIcon;
class TMetafile;
} // namespace host

namespace gifimage {

class TGIFSubImage : public TGIFFrame {
public:
    // owner: the image the frame belongs to (a TGIFImage), or null for a frame of its own.
    explicit TGIFSubImage(TGIFDocument* owner);
    ~TGIFSubImage() override;
    std::string ClassName() const override { return "TGIFSubImage"; }

    // Copies another frame or imports any other graphic: a bitmap, an icon, a metafile,
    // another graphic or the graphic of a picture (see ImportIntoFrame). A failed import
    // leaves the frame empty. The frame's image may play meanwhile: the copy is one edit under
    // the image's lock, the import takes it for the pixels and colours it writes.
    void Assign(const host::TPersistent* source) override;
    // A bitmap destination gets a copy of the frame's bitmap; others raise the assignment
    // error.
    void AssignTo(host::TPersistent* dest) const override;

    // The rendering caches (see TFrameRendering), built from the pixels on demand and dropped
    // when they change.
    host::TBitmap* FrameBitmap();
    bool HasFrameBitmap() const;
    void NewFrameBitmap();
    void ReleaseFrameBitmap();
    host::gdi::HBITMAP FrameMask() const;
    bool MaskPending() const;
    bool HasFrameMask();
    void ReleaseFrameMask();
    host::gdi::HPALETTE FramePalette();
    void SetFramePalette(host::gdi::HPALETTE palette);

    // Drawing on the canvas's thread (see TFrameRendering).
    void PaintFrame(host::TCanvas& canvas, const host::TRect& rect, bool transparent, bool tile);
    void StretchPaintFrame(host::TCanvas& canvas, const host::TRect& rect, bool transparent,
                           bool tile);
    host::TRect ScaleFrameRect(const host::TRect& dest) const;
    std::vector<host::TRect> FrameTiles(const host::TRect& rect) const;

    // Writing (see image_writer.h).
    void SaveToStream(host::TStream& stream) override;
    // SaveToStream with the image's MaxIndexBits already known, as the frame list writes every
    // frame of an image.
    void SaveToStream(host::TStream& stream, int imageIndexBits);
    void WritePixelData(host::TStream& stream) const;
    void WritePixelData(host::TStream& stream, int imageIndexBits) const;

    // Makes the pixels that mask marks (a bitmap of the frame's size, non-zero where
    // transparent; it stays the caller's) transparent.
    void ApplyMaskHandle(host::gdi::HBITMAP mask);
    // The same for the pixels an icon's mask leaves out, or a metafile leaves untouched (see
    // frame_import.h).
    void ApplyIconMask(host::TIcon& icon);
    void ApplyMetafileMask(host::TMetafile& metafile);
};

} // namespace gifimage
