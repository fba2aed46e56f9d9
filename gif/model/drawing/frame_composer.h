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
// An animation whose frames all draw with the image's colours, at the logical screen's size,
// is composed in indices instead (see index_screen.h): ComposeBuffer then holds only the
// picture under the animation, and only what changed is turned into 32-bit pixels on the
// destination. A frame that cannot be drawn so (a bitmap was made for it, or it has another
// palette) turns the picture into 32 bits for good, and the painting goes on as above. Those
// members live in index_composing.cpp.
//
// Everything here runs on the main thread, which owns the destination canvas.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/base/settings.h"
#include "host/core/colors.h"
#include "host/core/types.h"
#include "host/graphics/drawing_surface_cache.h"

namespace host {
class TBitmap;
class TCanvas;
} // namespace host

namespace gifimage {

class TGIFDocument;
class TGIFFrame;
class TIndexScreen;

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
    // BackgroundSnapshot. The background colour fills restored areas of opaque animations. With
    // indices (see ComposesInIndices), the picture is composed in indices.
    TFrameComposer(host::TCanvas& canvas, const host::TRect& rect, host::TColor background,
                   bool snapshot, bool indices);
    ~TFrameComposer();
    TFrameComposer(const TFrameComposer&) = delete;
    TFrameComposer& operator=(const TFrameComposer&) = delete;

    // Paints frame onto the destination. clearFirst restores the frame's area before anything
    // is drawn (the first frame of a pass with poClearOnLoop).
    void PaintFrame(TGIFFrame& frame, std::uint8_t currentDisposal, std::uint8_t previousDisposal,
                    bool clearFirst, TGIFPaintOptions options);

    // Whether image can be composed in indices onto rect of canvas: every frame draws with the
    // global table's colours (no dithering, no table of its own), at its own size (rect as large
    // as the logical screen, not tiled), onto 32-bit pixels.
    static bool ComposesInIndices(const TGIFDocument& image, host::TCanvas& canvas,
                                  const host::TRect& rect, TGIFPaintOptions options);

private:
    // A frame that restores the background leaves nothing in ComposeBuffer, whose area gets
    // the background back right after it: it is drawn straight onto the destination, once that
    // shows the buffer wherever it may not. Only where the frame lies inside the buffer and
    // the destination has 32-bit pixels, so that the destination gets the very pixels the
    // buffer would have given it.
    bool FitsDestination(TGIFFrame& frame, TGIFPaintOptions options);
    void PaintOverDestination(TGIFFrame& frame, TGIFPaintOptions options);
    // The frame drawn where target says, and what changed copied to the destination.
    void PaintThroughBuffer(TGIFFrame& frame, TComposeTarget target, TGIFPaintOptions options);
    // The frame drawn onto canvas (pixels: its 32-bit pixels, or null), whose rect stands for
    // the logical screen; a frame drawn through its bitmap has its palette selected meanwhile.
    void DrawFrame(TGIFFrame& frame, host::TCanvas& canvas, host::gdi::Surface* pixels,
                   const host::TRect& rect, TGIFPaintOptions options);
    // The destination's 32-bit pixels; null when it has none.
    host::gdi::Surface* DestinationPixels();
    // The area the frame covers in buffer coordinates: its place, or all its tiles.
    host::TRect FrameArea(TGIFFrame& frame, TGIFPaintOptions options) const;
    // Gives the frame's area (each tile's) of ComposeBuffer back its background.
    void RestoreFrameArea(TGIFFrame& frame, TGIFPaintOptions options);
    void RestoreArea(const host::TRect& area, bool transparent);
    void CopyToDestination(host::TBitmap& buffer, const host::gdi::Surface& pixels,
                           const host::TRect& area);
    host::TRect BufferRect() const;
    // BackgroundSnapshot made as a copy of ComposeBuffer.
    void TakeSnapshot();

    // Composing in indices. The frame can go onto the index screen: it draws from its indices
    // with the palette of the frames before it (the first one's is taken).
    bool ScreenTakes(TGIFFrame& frame);
    void PaintInIndices(TGIFFrame& frame, TComposeTarget target, TGIFPaintOptions options);
    // area of the index screen as 32-bit pixels onto the destination.
    void ShowIndices(const host::TRect& area);
    // Turns the index screen into ComposeBuffer's pixels and composes in 32 bits from now on.
    void LeaveIndices();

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
    host::gdi::DrawingSurfaceCache DestinationPixels_;
    // The background colour as a device pixel.
    const std::uint32_t BackgroundPixel_;
    // Where the destination may show something other than ComposeBuffer, in buffer
    // coordinates: what was restored in the buffer since its last copy, and what was drawn
    // straight onto the destination or came to it from ScratchBuffer. A copy from a buffer
    // takes only this and the frame's own area, not the whole picture.
    host::TRect Stale_;
    // Whether a transparent animation's restored areas get the snapshot back; in indices the
    // snapshot is ComposeBuffer itself until LeaveIndices makes one.
    const bool Snapshot_;
    // Composing in indices: the screen (null in 32 bits), the palette its indices stand for
    // and that palette's device pixels, and a restore-to-previous frame's area as it was.
    std::unique_ptr<TIndexScreen> Screen_;
    bool ScreenColorsTaken_ = false;
    host::gdi::HPALETTE ScreenPalette_ = 0;
    std::array<std::uint32_t, 256> ScreenColors_{};
    std::vector<std::uint8_t> SavedArea_;
};

} // namespace gifimage
