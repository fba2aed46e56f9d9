// TGIFImage: each member forwards to the service that does the work.

#include "gif/model/facade/image.h"

#include <memory>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/clipboard/gif_clipboard.h"
#include "gif/model/copying/image_copy.h"
#include "gif/model/drawing/image_rendering.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/optimizing/optimize_image.h"
#include "gif/model/saving/image_writer.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

namespace {

std::unique_ptr<TGIFFrameList> MakeImageList(TGIFDocument* image) {
    return std::make_unique<TGIFImageList>(image, image, image);
}

} // namespace

TGIFImage::TGIFImage() : TGIFDocument(MakeImageList) {
    SetObserver(std::make_unique<TImageRendering>(*this));
}

TGIFImage::~TGIFImage() {
    // The painters stop while the whole image still stands.
    AnnounceDestruction();
}

TGIFImageList& TGIFImage::Frames() {
    return static_cast<TGIFImageList&>(TGIFDocument::Frames());
}

const TGIFImageList& TGIFImage::Frames() const {
    return static_cast<const TGIFImageList&>(TGIFDocument::Frames());
}

std::unique_ptr<TGIFFrame> TGIFImage::NewFrame() {
    return std::make_unique<TGIFSubImage>(this);
}

std::unique_ptr<TGIFDocument> TGIFImage::NewDocument() const {
    return std::make_unique<TGIFImage>();
}

int TGIFImage::AddFrame(host::TPersistent* source) {
    if (auto* graphic = dynamic_cast<host::TGraphic*>(source)) {
        std::unique_ptr<TGIFFrame> imported = NewFrame();
        imported->Assign(graphic);
        return AppendFrame(std::move(imported));
    }
    if (auto* frame = dynamic_cast<TGIFSubImage*>(source))
        return AppendFrame(std::unique_ptr<TGIFFrame>(frame));
    RaiseGIFError(messages::sUnsupportedClass);
}

void TGIFImage::OptimizeImage(TOptimizeOptions options, TReductionMethod reductionMethod,
                              TDitherMethod, int) {
    gifimage::OptimizeImage(*this, options, reductionMethod);
}

void TGIFImage::Assign(const host::TPersistent* source) {
    if (source == this)
        return;
    if (source == nullptr) {
        ClearAll();
        return;
    }
    if (const auto* image = dynamic_cast<const TGIFDocument*>(source))
        CopyImage(*this, *image);
    else
        ImportImage(*this, source);
}

void TGIFImage::AssignTo(host::TPersistent* dest) const {
    if (auto* bitmap = dynamic_cast<host::TBitmap*>(dest)) {
        // The whole picture is a cache of the image: building it leaves the image as it was.
        bitmap->Assign(const_cast<TGIFImage*>(this)->ImageBitmap());
        return;
    }
    TGraphic::AssignTo(dest);
}

void TGIFImage::LoadFromClipboardFormat(std::uint16_t format, host::win::HANDLE data,
                                        host::gdi::HPALETTE palette) {
    LoadImageFromClipboard(*this, format, data, palette);
}

void TGIFImage::SaveToClipboardFormat(std::uint16_t& format, host::win::HANDLE& data,
                                      host::gdi::HPALETTE& palette) {
    SaveImageToClipboard(*this, format, data, palette);
}

void TGIFImage::Draw(host::TCanvas& canvas, const host::TRect& rect) {
    RenderingOf(*this).Draw(canvas, rect);
}

void TGIFImage::SaveToStream(host::TStream& stream) {
    SaveImage(*this, stream);
}

void TGIFImage::WriteData(host::TStream& stream) {
    if (OptimizeOnWriteData)
        OptimizeImage(OptimizeAll, reduceNone, ditherNone, 8);
    TGraphic::WriteData(stream);
}

host::gdi::HPALETTE TGIFImage::GetPalette() {
    return RenderingOf(*this).GetPalette();
}

void TGIFImage::SetPalette(host::gdi::HPALETTE palette) {
    RenderingOf(*this).SetPalette(palette);
}

host::gdi::HPALETTE TGIFImage::ImagePalette() const {
    return RenderingOf(const_cast<TGIFImage&>(*this)).ImagePalette();
}

host::TThreadList<TGIFPainter*>& TGIFImage::PainterList() {
    return RenderingOf(*this).PainterList();
}

TGIFPainter* TGIFImage::CurrentPainter() const {
    return RenderingOf(const_cast<TGIFImage&>(*this)).CurrentPainter();
}

TGIFPainter* TGIFImage::StartPainter(TGIFPainter** slot, host::TCanvas& canvas,
                                     const host::TRect& rect, TGIFPaintOptions options) {
    return RenderingOf(*this).StartPainter(slot, canvas, rect, options);
}

void TGIFImage::StopPainting() {
    RenderingOf(*this).StopPainting();
}

void TGIFImage::StopAllPainters() {
    RenderingOf(*this).StopAllPainters();
}

void TGIFImage::KillThreadedPainters() {
    RenderingOf(*this).KillThreadedPainters();
}

host::TBitmap* TGIFImage::ImageBitmap() {
    return RenderingOf(*this).ImageBitmap();
}

host::TBitmap* TGIFImage::OffscreenBitmap() const {
    return RenderingOf(const_cast<TGIFImage&>(*this)).OffscreenBitmap();
}

void TGIFImage::PrepareOffscreenBitmap() {
    RenderingOf(*this).PrepareOffscreenBitmap();
}

void TGIFImage::ReleaseOffscreenBitmap() {
    RenderingOf(*this).ReleaseOffscreenBitmap();
}

void TGIFImage::TileOrStretch(host::TCanvas& canvas, const host::TRect& rect,
                              host::TBitmap& bitmap) {
    RenderingOf(*this).TileOrStretch(canvas, rect, bitmap);
}

} // namespace gifimage
