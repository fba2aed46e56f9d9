#pragma once
// TGIFImage: the graphic that holds one GIF document — its data, reader and settings
// (TGIFDocument, in gif/model/document.h) with the member functions of drawing, animation,
// writing, copying, the clipboard and optimising that callers know, each forwarding to its
// service. Its members are in image.cpp.

#include <cstdint>
#include <memory>
#include <string>

#include "gif/base/settings.h"
#include "gif/model/document.h"
#include "gif/model/facade/image_list.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/optimizing/optimize_options.h"
#include "host/core/thread_list.h"
#include "host/graphics/graphic.h"

namespace host {
class TBitmap;
} // namespace host

namespace gifimage {

class TGIFPainter;
class TGIFSubImage;

class TGIFImage : public TGIFDocument {
public:
    TGIFImage();
    ~TGIFImage() override;
    std::string ClassName() const override { return "TGIFImage"; }
    std::string FileExtension() const override { return "gif"; }
    host::TGraphicClass ClassType() const override { return host::GraphicClassOf<TGIFImage>(); }

    TGIFImageList& Frames();
    const TGIFImageList& Frames() const;

    std::unique_ptr<TGIFFrame> NewFrame() override;
    std::unique_ptr<TGIFDocument> NewDocument() const override;

    // Adds a frame: a graphic is imported into a new frame, a frame object is taken over
    // itself. Returns the frame's index.
    int AddFrame(host::TPersistent* source);

    // Makes the image smaller to write while it shows exactly the same animation (see
    // optimize_image.h). The dither method and bit count are not used: no colours are reduced.
    void OptimizeImage(TOptimizeOptions options, TReductionMethod reductionMethod,
                       TDitherMethod ditherMethod, int reductionBitCount);

    // Makes this image a copy of another image (frames, tables, extensions, pixels and the
    // drawing settings), or imports any other graphic as its one frame.
    void Assign(const host::TPersistent* source) override;
    // A bitmap destination gets the whole picture as one bitmap (ImageBitmap); others go to
    // the base, which raises the assignment error.
    void AssignTo(host::TPersistent* dest) const override;

    // The "GIF Image" clipboard form (a complete GIF stream) or the bitmap form. Saving puts
    // the GIF form on the open clipboard and gives the bitmap form back to the caller.
    void LoadFromClipboardFormat(std::uint16_t format, host::win::HANDLE data,
                                 host::gdi::HPALETTE palette) override;
    void SaveToClipboardFormat(std::uint16_t& format, host::win::HANDLE& data,
                               host::gdi::HPALETTE& palette) override;

    // Drawing and animation (see TImageRendering).
    void Draw(host::TCanvas& canvas, const host::TRect& rect) override;
    bool Equals(const host::TGraphic* other) const override { return other == this; }
    void SaveToStream(host::TStream& stream) override;
    // Optimises first when OptimizeOnWriteData is set.
    void WriteData(host::TStream& stream) override;
    host::gdi::HPALETTE GetPalette() override;
    void SetPalette(host::gdi::HPALETTE palette) override;
    host::gdi::HPALETTE ImagePalette() const;

    host::TThreadList<TGIFPainter*>& PainterList();
    TGIFPainter* CurrentPainter() const;
    TGIFPainter* StartPainter(TGIFPainter** slot, host::TCanvas& canvas, const host::TRect& rect,
                              TGIFPaintOptions options);
    void StopPainting();
    void StopAllPainters();
    void KillThreadedPainters();

    host::TBitmap* ImageBitmap();
    host::TBitmap* OffscreenBitmap() const;
    void PrepareOffscreenBitmap();
    void ReleaseOffscreenBitmap();
    void TileOrStretch(host::TCanvas& canvas, const host::TRect& rect, host::TBitmap& bitmap);
};

} // namespace gifimage
