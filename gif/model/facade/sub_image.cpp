// TGIFSubImage: each member forwards to the service that does the work.

#include "gif/model/facade/sub_image.h"

#include "gif/model/copying/frame_copy.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/importing/frame_import.h"
#include "gif/model/saving/image_writer.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

TGIFSubImage::TGIFSubImage(TGIFDocument* owner) : TGIFFrame(owner, owner) {
    SetObserver(std::make_unique<TFrameRendering>(*this));
}

TGIFSubImage::~TGIFSubImage() = default;

void TGIFSubImage::Assign(const host::TPersistent* source) {
    if (source == this)
        return;
    if (source == nullptr) {
        ResetFrame();
        return;
    }
    if (const auto* frame = dynamic_cast<const TGIFFrame*>(source))
        CopyFrame(*this, *frame);
    else
        ImportIntoFrame(*this, source);
}

void TGIFSubImage::AssignTo(host::TPersistent* dest) const {
    if (auto* bitmap = dynamic_cast<host::TBitmap*>(dest)) {
        // The frame bitmap is a cache of the pixels: building it leaves the frame as it was.
        bitmap->Assign(RenderingOf(const_cast<TGIFSubImage&>(*this)).FrameBitmap());
        return;
    }
    TGIFFrame::AssignTo(dest);
}

host::TBitmap* TGIFSubImage::FrameBitmap() {
    return RenderingOf(*this).FrameBitmap();
}

bool TGIFSubImage::HasFrameBitmap() const {
    return RenderingOf(const_cast<TGIFSubImage&>(*this)).HasFrameBitmap();
}

void TGIFSubImage::NewFrameBitmap() {
    RenderingOf(*this).NewFrameBitmap();
}

void TGIFSubImage::ReleaseFrameBitmap() {
    RenderingOf(*this).ReleaseFrameBitmap();
}

host::gdi::HBITMAP TGIFSubImage::FrameMask() const {
    return RenderingOf(const_cast<TGIFSubImage&>(*this)).FrameMask();
}

bool TGIFSubImage::MaskPending() const {
    return RenderingOf(const_cast<TGIFSubImage&>(*this)).MaskPending();
}

bool TGIFSubImage::HasFrameMask() {
    return RenderingOf(*this).HasFrameMask();
}

void TGIFSubImage::ReleaseFrameMask() {
    RenderingOf(*this).ReleaseFrameMask();
}

host::gdi::HPALETTE TGIFSubImage::FramePalette() {
    return RenderingOf(*this).FramePalette();
}

void TGIFSubImage::SetFramePalette(host::gdi::HPALETTE palette) {
    RenderingOf(*this).SetFramePalette(palette);
}

void TGIFSubImage::PaintFrame(host::TCanvas& canvas, const host::TRect& rect, bool transparent,
                              bool tile) {
    RenderingOf(*this).PaintFrame(canvas, rect, transparent, tile);
}

void TGIFSubImage::StretchPaintFrame(host::TCanvas& canvas, const host::TRect& rect,
                                     bool transparent, bool tile) {
    RenderingOf(*this).StretchPaintFrame(canvas, rect, transparent, tile);
}

host::TRect TGIFSubImage::ScaleFrameRect(const host::TRect& dest) const {
    return RenderingOf(const_cast<TGIFSubImage&>(*this)).ScaleFrameRect(dest);
}

std::vector<host::TRect> TGIFSubImage::FrameTiles(const host::TRect& rect) const {
    return RenderingOf(const_cast<TGIFSubImage&>(*this)).FrameTiles(rect);
}

void TGIFSubImage::SaveToStream(host::TStream& stream) {
    SaveFrame(*this, stream, OwnerImage()->MaxIndexBits());
}

void TGIFSubImage::SaveToStream(host::TStream& stream, int imageIndexBits) {
    SaveFrame(*this, stream, imageIndexBits);
}

void TGIFSubImage::WritePixelData(host::TStream& stream) const {
    WriteFramePixels(*this, stream, OwnerImage()->MaxIndexBits());
}

void TGIFSubImage::WritePixelData(host::TStream& stream, int imageIndexBits) const {
    WriteFramePixels(*this, stream, imageIndexBits);
}

void TGIFSubImage::ApplyMaskHandle(host::gdi::HBITMAP mask) {
    gifimage::ApplyMaskHandle(*this, mask);
}

void TGIFSubImage::ApplyIconMask(host::TIcon& icon) {
    gifimage::ApplyIconMask(*this, icon);
}

void TGIFSubImage::ApplyMetafileMask(host::TMetafile& metafile) {
    gifimage::ApplyMetafileMask(*this, metafile);
}

} // namespace gifimage
