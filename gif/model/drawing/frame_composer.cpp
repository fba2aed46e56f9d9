#include "gif/model/drawing/frame_composer.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"

#include <vector>

#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"
#include "host/graphics/device_context.h"
#include "host/graphics/stock_objects.h"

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
                               host::TColor background, bool snapshot)
    : Destination_(canvas), DestinationRect_(rect) {
    ComposeBuffer_ = NewBuffer(rect, background);
    ComposeBuffer_->Canvas().CopyRect(BufferRect(), canvas, rect);
    ScratchBuffer_ = NewBuffer(rect, background);
    if (snapshot) {
        BackgroundSnapshot_ = NewBuffer(rect, background);
        BackgroundSnapshot_->Canvas().CopyRect(BufferRect(), canvas, rect);
    }
}

TFrameComposer::~TFrameComposer() = default;

host::TRect TFrameComposer::BufferRect() const {
    return host::Rect(0, 0, DestinationRect_.Width(), DestinationRect_.Height());
}

void TFrameComposer::PaintFrame(TGIFFrame& frame, std::uint8_t currentDisposal,
                                std::uint8_t previousDisposal, bool clearFirst,
                                TGIFPaintOptions options) {
    const TComposeTarget target = ComposeTargetFor(currentDisposal, previousDisposal);
    host::TBitmap* buffer = nullptr;
    if (target == TComposeTarget::ComposeBuffer)
        buffer = ComposeBuffer_.get();
    else if (target == TComposeTarget::ScratchBuffer)
        buffer = ScratchBuffer_.get();
    if (clearFirst)
        RestoreFrameArea(frame, options);
    if (target != TComposeTarget::Nothing) {
        host::TCanvas& canvas = buffer ? buffer->Canvas() : Destination_;
        const host::TRect rect = buffer ? BufferRect() : DestinationRect_;
        const TSelectedPalette palette(canvas, RenderingOf(frame).FramePalette());
        if (target == TComposeTarget::ScratchBuffer)
            canvas.CopyRect(rect, ComposeBuffer_->Canvas(), rect);
        RenderingOf(frame).PaintFrame(canvas, rect, (options & poTransparent) != 0,
                                      (options & poTile) != 0);
        host::TRect drawn;
        for (const host::TRect& area : FrameAreas(frame, options))
            drawn = host::UnionRect(drawn, area);
        if (buffer) {
            CopyToDestination(*buffer, host::UnionRect(Stale_, drawn));
            Stale_ = buffer == ScratchBuffer_.get() ? drawn : host::TRect{};
        } else {
            Stale_ = host::UnionRect(Stale_, drawn);
        }
    }
    if (currentDisposal == DisposalRestoreBackground)
        RestoreFrameArea(frame, options);
}

void TFrameComposer::CopyToDestination(host::TBitmap& buffer, const host::TRect& area) {
    const host::TRect from = host::IntersectRect(area, BufferRect());
    if (from.IsEmpty())
        return;
    const host::TRect to =
        host::Bounds(DestinationRect_.Left + from.Left, DestinationRect_.Top + from.Top,
                     from.Width(), from.Height());
    Destination_.SetCopyMode(host::cmSrcCopy);
    Destination_.CopyRect(to, buffer.Canvas(), from);
}

std::vector<host::TRect> TFrameComposer::FrameAreas(TGIFFrame& frame,
                                                    TGIFPaintOptions options) const {
    const host::TRect buffer = BufferRect();
    // A tiled frame is drawn at its own size at every tile position.
    const TFrameRendering& rendering = RenderingOf(frame);
    return (options & poTile) != 0 ? rendering.FrameTiles(buffer)
                                   : std::vector{rendering.ScaleFrameRect(buffer)};
}

void TFrameComposer::RestoreFrameArea(TGIFFrame& frame, TGIFPaintOptions options) {
    host::TCanvas& canvas = ComposeBuffer_->Canvas();
    for (const host::TRect& area : FrameAreas(frame, options)) {
        Stale_ = host::UnionRect(Stale_, area);
        if ((options & poTransparent) != 0 && BackgroundSnapshot_)
            canvas.CopyRect(area, BackgroundSnapshot_->Canvas(), area);
        else
            canvas.FillRect(area);
    }
}

} // namespace gifimage
