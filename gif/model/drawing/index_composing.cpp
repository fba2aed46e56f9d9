// Composing an animation in indices: the frames' indices go onto the index screen, and what
// changed goes to the destination through the colours of the one palette they share. The
// destination gets the very pixels that composing in 32 bits gives it.

#include <algorithm>

#include "gif/model/document.h"
#include "gif/model/drawing/frame_composer.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/index_screen.h"
#include "gif/model/frame.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"
#include "host/graphics/device_context.h"
#include "host/graphics/surface.h"

namespace gifimage {

bool TFrameComposer::ComposesInIndices(const TGIFDocument& image, host::TCanvas& canvas,
                                       const host::TRect& rect, TGIFPaintOptions options) {
    if ((options & poTile) != 0 || rect.Width() != image.Width() ||
        rect.Height() != image.Height() || rect.IsEmpty() || image.DitheringActive() ||
        image.GlobalColorMap().EntryCount() == 0 ||
        host::gdi::DrawingSurface32(canvas.Handle()) == nullptr)
        return false;
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        if (image.Frames().FrameAt(i)->LocalColorMap().EntryCount() > 0)
            return false;
    return true;
}

bool TFrameComposer::ScreenTakes(TGIFFrame& frame) {
    TFrameRendering& rendering = RenderingOf(frame);
    if (!rendering.DrawsFromIndices(BufferRect(), false) || DestinationPixels() == nullptr)
        return false;
    const host::gdi::HPALETTE palette = rendering.FramePalette();
    if (!ScreenColorsTaken_) {
        // Kept here: the image's colours are read again for another palette.
        const std::uint32_t* colors = rendering.IndexColors(palette);
        std::copy_n(colors, ScreenColors_.size(), ScreenColors_.begin());
        ScreenPalette_ = palette;
        ScreenColorsTaken_ = true;
    }
    return palette == ScreenPalette_;
}

// As PaintFrame composes in 32 bits: a frame that keeps or restores the background goes onto
// the picture, and the destination gets what the frame changed and what changed since its last
// copy; a restore-to-previous frame after one that restored is shown over the picture, which
// keeps what it had; one after a frame that kept its picture is drawn straight onto the
// destination. Pixels that a frame gives the values they had are left as the destination
// shows them.
void TFrameComposer::PaintInIndices(TGIFFrame& frame, TComposeTarget target,
                                    TGIFPaintOptions options) {
    const host::TRect drawn = FrameArea(frame, options);
    const bool transparent = (options & poTransparent) != 0;
    switch (target) {
    case TComposeTarget::Nothing:
        return;
    case TComposeTarget::Destination:
        DrawFrame(frame, Destination_, DestinationPixels(), DestinationRect_, options);
        Stale_ = host::UnionRect(Stale_, drawn);
        return;
    case TComposeTarget::ComposeBuffer:
        ShowIndices(
            host::UnionRect(Stale_, RenderingOf(frame).ComposeIndices(*Screen_, transparent)));
        Stale_ = host::TRect{};
        return;
    case TComposeTarget::ScratchBuffer: {
        Screen_->Save(drawn, SavedArea_);
        const host::TRect changed = RenderingOf(frame).ComposeIndices(*Screen_, transparent);
        ShowIndices(host::UnionRect(Stale_, changed));
        Screen_->Restore(drawn, SavedArea_);
        Stale_ = changed;
        return;
    }
    }
}

void TFrameComposer::ShowIndices(const host::TRect& area) {
    const host::TRect from = host::IntersectRect(area, BufferRect());
    if (from.IsEmpty())
        return;
    Destination_.SetCopyMode(host::cmSrcCopy);
    Screen_->Convert(*DestinationPixels(), DestinationRect_.Left + from.Left,
                     DestinationRect_.Top + from.Top, *ComposePixels_, from, ScreenColors_.data());
    Destination_.Changed();
}

void TFrameComposer::LeaveIndices() {
    // Until now nothing was drawn onto the picture under the animation of a transparent one.
    if (Snapshot_)
        TakeSnapshot();
    Screen_->Convert(*ComposePixels_, 0, 0, *ComposePixels_, BufferRect(), ScreenColors_.data());
    ComposeBuffer_->Canvas().Changed();
    Screen_.reset();
}

} // namespace gifimage
