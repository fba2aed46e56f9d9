#pragma once
// The buffers of a painter whose animation restores the background or the previous picture,
// and the rule that decides, from the disposal of the frame being painted and of the frame
// before it, where the frame is drawn and what is copied to the destination afterwards.
//
// ComposeBuffer holds the picture as the frames before have left it after their disposal.
// ScratchBuffer is where a restore-to-previous frame is composed, so that ComposeBuffer keeps
// the picture from before it; it is made when first needed. BackgroundSnapshot keeps the
// destination as it was when the painter was made: a transparent frame that restores the background
// gives that back. The buffers' point (0, 0) stands for the top-left corner of the destination
// rectangle.
//
// Everything here runs on the main thread, which owns the destination canvas.

#include <cstdint>
#include <memory>

#include "gif/base/settings.h"
#include "host/core/colors.h"
#include "host/core/types.h"

namespace host {
class TBitmap;
class TCanvas;
namespace gdi {
class Surface;
} // namespace gdi
} // namespace host

namespace gifimage {

class TGIFFrame;

// Where a frame is drawn.
enum class TComposeTarget : std::uint8_t {
    Nothing,       // nothing is drawn: disposal values 4 to 7 have no meaning
    ComposeBuffer, // then the whole buffer is copied to the destination
    Destination,   // straight onto the destination; the buffer keeps the picture before
    ScratchBuffer, // onto a copy of the buffer, which is then copied to the destination
};

// A restore-to-previous frame after one that kept its picture goes straight to the
// destination: the buffer already holds what it must give back. After one that restored
// the background or the previous picture, the destination no longer shows the buffer, so the
// frame is drawn onto a copy of it.
TComposeTarget ComposeTargetFor(std::uint8_t currentDisposal, std::uint8_t previousDisposal);

class TFrameComposer {
public:
    // ComposeBuffer starts as a copy of what rect of canvas shows; with snapshot, so does
    // BackgroundSnapshot. The background colour fills restored areas of opaque animations.
    TFrameComposer(host::TCanvas& canvas, const host::TRect& rect, host::TColor background,
                   bool snapshot);
    ~TFrameComposer();
    TFrameComposer(const TFrameComposer&) = delete;
    TFrameComposer& operator=(const TFrameComposer&) = delete;

    // Paints frame onto the destination. clearFirst restores the frame's area before anything
    // is drawn (the first frame of a pass with poClearOnLoop).
    void PaintFrame(TGIFFrame& frame, std::uint8_t currentDisposal, std::uint8_t previousDisposal,
                    bool clearFirst, TGIFPaintOptions options);

private:
    // A frame that restores the background leaves nothing in ComposeBuffer, whose area gets
    // the background back right after it: it is drawn straight onto the destination, once that
    // shows the buffer wherever it may not. Only where the frame lies inside the buffer and
    // the destination has 32-bit pixels, so that the destination gets the very pixels the
    // buffer would have given it.
    bool FitsDestination(TGIFFrame& frame, TGIFPaintOptions options) const;
    void PaintOverDestination(TGIFFrame& frame, TGIFPaintOptions options);
    // The frame drawn where target says, and what changed copied to the destination.
    void PaintThroughBuffer(TGIFFrame& frame, TComposeTarget target, TGIFPaintOptions options);
    // The frame drawn onto canvas, whose rect stands for the logical screen; a frame drawn
    // through its bitmap has its palette selected meanwhile.
    void DrawFrame(TGIFFrame& frame, host::TCanvas& canvas, const host::TRect& rect,
                   TGIFPaintOptions options);
    // The area the frame covers in buffer coordinates: its place, or all its tiles.
    host::TRect FrameArea(TGIFFrame& frame, TGIFPaintOptions options) const;
    // Gives the frame's area (each tile's) of ComposeBuffer back its background.
    void RestoreFrameArea(TGIFFrame& frame, TGIFPaintOptions options);
    void RestoreArea(const host::TRect& area, bool transparent);
    void CopyToDestination(host::TBitmap& buffer, const host::gdi::Surface& pixels,
                           const host::TRect& area);
    host::TRect BufferRect() const;

    host::TCanvas& Destination_;
    const host::TRect DestinationRect_;
    const host::TColor Background_;
    std::unique_ptr<host::TBitmap> ComposeBuffer_;
    std::unique_ptr<host::TBitmap> ScratchBuffer_;
    std::unique_ptr<host::TBitmap> BackgroundSnapshot_;
    // The buffers' pixels, which only this composer draws on. Every pixel in them comes from a
    // blit, a fill or a frame's colours, so their unused bytes are zero and they are copied
    // among themselves and to a 32-bit destination row by row as they are.
    host::gdi::Surface* ComposePixels_ = nullptr;
    host::gdi::Surface* ScratchPixels_ = nullptr;
    host::gdi::Surface* SnapshotPixels_ = nullptr;
    // The background colour as a device pixel.
    const std::uint32_t BackgroundPixel_;
    // Where the destination may show something other than ComposeBuffer, in buffer
    // coordinates: what was restored in the buffer since its last copy, and what was drawn
    // straight onto the destination or came to it from ScratchBuffer. A copy from a buffer
    // takes only this and the frame's own area, not the whole picture.
    host::TRect Stale_;
};

} // namespace gifimage
