#include "gif/model/drawing/frame_composer.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"
#include "gif/model/drawing/index_screen.h"

#include <optional>

#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"
#include "host/graphics/device_context.h"
#include "host/graphics/stock_objects.h"
#include "host/graphics/surface_copy.h"

namespace gifimage {

namespace {

// A new buffer of the destination rectangle's size that copies with SRCCOPY and fills with the
// background colour.
std::unique_ptr<host::TBitmap> NewBuffer(const host::TRect& rect, host::TColor background) {
    auto buffer = std::make_unique<host::TBitmap>();
    buffer->Canvas().Brush().SetColor(background);
    buffer->Canvas().Brush().SetStyle(host::bsSolid);
    buffer->Canvas().SetCopyMode(host::cmSrcCopy);
    buffer->SetSize(rect.Width(), rect.Height());
    return buffer;
}

host::gdi::Surface* PixelsOf(host::TBitmap& buffer) {
    return host::gdi::DrawingSurface32(buffer.Canvas().Handle());
}

// The frame's palette is selected into the canvas it is drawn onto, and the canvas's own
// palette selected back afterwards, also when drawing fails.
class TSelectedPalette {
public:
    TSelectedPalette(host::TCanvas& canvas, host::gdi::HPALETTE palette) : DC_(canvas.Handle()) {
        if (palette == 0)
            palette = host::gdi::GetStockObject(host::gdi::DEFAULT_PALETTE);
        Previous_ = host::gdi::SelectPalette(DC_, palette, false);
        host::gdi::RealizePalette(DC_);
    }
    ~TSelectedPalette() {
        if (Previous_ != 0)
            host::gdi::SelectPalette(DC_, Previous_, false);
    }
    TSelectedPalette(const TSelectedPalette&) = delete;
    TSelectedPalette& operator=(const TSelectedPalette&) = delete;

private:
    host::gdi::HDC DC_;
    host::gdi::HPALETTE Previous_;
};

} // namespace

TComposeTarget ComposeTargetFor(std::uint8_t currentDisposal, std::uint8_t previousDisposal) {
    switch (currentDisposal) {
    case DisposalUnspecified:
    case DisposalKeep:
    case DisposalRestoreBackground:
        return TComposeTarget::ComposeBuffer;
    case DisposalRestorePrevious:
        if (previousDisposal == DisposalUnspecified || previousDisposal == DisposalKeep)
            return TComposeTarget::Destination;
        if (previousDisposal == DisposalRestoreBackground ||
            previousDisposal == DisposalRestorePrevious)
            return TComposeTarget::ScratchBuffer;
        return TComposeTarget::Nothing;
    default:
        return TComposeTarget::Nothing;
    }
}

TFrameComposer::TFrameComposer(host::TCanvas& canvas, const host::TRect& rect,
                               host::TColor background, bool snapshot, bool indices)
    : Destination_(canvas), DestinationRect_(rect), Background_(background),
      BackgroundPixel_(
          host::gdi::BgrxOf(static_cast<host::COLORREF>(host::ColorToRGB(background)))),
      Snapshot_(snapshot) {
    ComposeBuffer_ = NewBuffer(rect, background);
    ComposeBuffer_->Canvas().CopyRect(BufferRect(), canvas, rect);
    ComposePixels_ = PixelsOf(*ComposeBuffer_);
    if (indices)
        Screen_ = std::make_unique<TIndexScreen>(rect.Width(), rect.Height());
    else if (snapshot)
        TakeSnapshot();
}

void TFrameComposer::TakeSnapshot() {
    BackgroundSnapshot_ = NewBuffer(DestinationRect_, Background_);
    SnapshotPixels_ = PixelsOf(*BackgroundSnapshot_);
    host::gdi::CopyPixels32(*SnapshotPixels_, 0, 0, *ComposePixels_, BufferRect());
}

TFrameComposer::~TFrameComposer() = default;

host::TRect TFrameComposer::BufferRect() const {
    return host::Rect(0, 0, DestinationRect_.Width(), DestinationRect_.Height());
}

void TFrameComposer::PaintFrame(TGIFFrame& frame, std::uint8_t currentDisposal,
                                std::uint8_t previousDisposal, bool clearFirst,
                                TGIFPaintOptions options) {
    const TComposeTarget target = ComposeTargetFor(currentDisposal, previousDisposal);
    if (Screen_ && !ScreenTakes(frame))
        LeaveIndices();
    if (clearFirst)
        RestoreFrameArea(frame, options);
    if (Screen_)
        PaintInIndices(frame, target, options);
    else if (target == TComposeTarget::ComposeBuffer &&
             currentDisposal == DisposalRestoreBackground && FitsDestination(frame, options))
        PaintOverDestination(frame, options);
    else if (target != TComposeTarget::Nothing)
        PaintThroughBuffer(frame, target, options);
    if (currentDisposal == DisposalRestoreBackground)
        RestoreFrameArea(frame, options);
}

bool TFrameComposer::FitsDestination(TGIFFrame& frame, TGIFPaintOptions options) {
    const host::TRect area = FrameArea(frame, options);
    return (options & poTile) == 0 && host::IntersectRect(area, BufferRect()) == area &&
           DestinationPixels() != nullptr;
}

void TFrameComposer::PaintOverDestination(TGIFFrame& frame, TGIFPaintOptions options) {
    CopyToDestination(*ComposeBuffer_, *ComposePixels_, Stale_);
    DrawFrame(frame, Destination_, DestinationPixels(), DestinationRect_, options);
    Stale_ = FrameArea(frame, options);
}

void TFrameComposer::PaintThroughBuffer(TGIFFrame& frame, TComposeTarget target,
                                        TGIFPaintOptions options) {
    host::TBitmap* buffer = nullptr;
    host::gdi::Surface* pixels = nullptr;
    if (target == TComposeTarget::ComposeBuffer) {
        buffer = ComposeBuffer_.get();
        pixels = ComposePixels_;
    } else if (target == TComposeTarget::ScratchBuffer) {
        // Only animations that restore the previous picture need it, and only after a frame
        // that restored too.
        if (!ScratchBuffer_) {
            ScratchBuffer_ = NewBuffer(DestinationRect_, Background_);
            ScratchPixels_ = PixelsOf(*ScratchBuffer_);
        }
        host::gdi::CopyPixels32(*ScratchPixels_, 0, 0, *ComposePixels_, BufferRect());
        buffer = ScratchBuffer_.get();
        pixels = ScratchPixels_;
    }
    if (buffer)
        DrawFrame(frame, buffer->Canvas(), pixels, BufferRect(), options);
    else
        DrawFrame(frame, Destination_, DestinationPixels(), DestinationRect_, options);
    const host::TRect drawn = FrameArea(frame, options);
    if (buffer) {
        CopyToDestination(*buffer, *pixels, host::UnionRect(Stale_, drawn));
        Stale_ = buffer == ScratchBuffer_.get() ? drawn : host::TRect{};
    } else {
        Stale_ = host::UnionRect(Stale_, drawn);
    }
}

void TFrameComposer::DrawFrame(TGIFFrame& frame, host::TCanvas& canvas, host::gdi::Surface* pixels,
                               const host::TRect& rect, TGIFPaintOptions options) {
    TFrameRendering& rendering = RenderingOf(frame);
    const bool tile = (options & poTile) != 0;
    std::optional<TSelectedPalette> palette;
    if (pixels == nullptr || !rendering.DrawsFromIndices(rect, tile))
        palette.emplace(canvas, rendering.FramePalette());
    rendering.PlayFrame(canvas, pixels, rect, (options & poTransparent) != 0, tile);
}

host::gdi::Surface* TFrameComposer::DestinationPixels() {
    return DestinationPixels_.Of(Destination_.Handle());
}

void TFrameComposer::CopyToDestination(host::TBitmap& buffer, const host::gdi::Surface& pixels,
                                       const host::TRect& area) {
    const host::TRect from = host::IntersectRect(area, BufferRect());
    if (from.IsEmpty())
        return;
    const host::TRect to =
        host::Bounds(DestinationRect_.Left + from.Left, DestinationRect_.Top + from.Top,
                     from.Width(), from.Height());
    Destination_.SetCopyMode(host::cmSrcCopy);
    if (host::gdi::Surface* dest = DestinationPixels()) {
        host::gdi::CopyPixels32(*dest, to.Left, to.Top, pixels, from);
        Destination_.Changed();
        return;
    }
    Destination_.CopyRect(to, buffer.Canvas(), from);
}

host::TRect TFrameComposer::FrameArea(TGIFFrame& frame, TGIFPaintOptions options) const {
    const host::TRect buffer = BufferRect();
    const TFrameRendering& rendering = RenderingOf(frame);
    if ((options & poTile) == 0)
        return rendering.ScaleFrameRect(buffer);
    // A tiled frame is drawn at its own size at every tile position.
    host::TRect area;
    for (const host::TRect& tile : rendering.FrameTiles(buffer))
        area = host::UnionRect(area, tile);
    return area;
}

void TFrameComposer::RestoreFrameArea(TGIFFrame& frame, TGIFPaintOptions options) {
    const bool transparent = (options & poTransparent) != 0;
    const TFrameRendering& rendering = RenderingOf(frame);
    if ((options & poTile) == 0) {
        RestoreArea(rendering.ScaleFrameRect(BufferRect()), transparent);
        return;
    }
    for (const host::TRect& tile : rendering.FrameTiles(BufferRect()))
        RestoreArea(tile, transparent);
}

void TFrameComposer::RestoreArea(const host::TRect& area, bool transparent) {
    Stale_ = host::UnionRect(Stale_, area);
    if (Screen_) {
        // The picture under the animation is the snapshot as long as it composes in indices.
        Screen_->Clear(area);
        if (transparent && Snapshot_)
            return;
    }
    if (transparent && SnapshotPixels_)
        host::gdi::CopyPixels32(*ComposePixels_, area.Left, area.Top, *SnapshotPixels_, area);
    else
        host::gdi::FillPixels32(*ComposePixels_, area, BackgroundPixel_);
    ComposeBuffer_->Canvas().Changed();
}

} // namespace gifimage
