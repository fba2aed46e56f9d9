// Drawing a frame for a painter straight from its indices: each index through the colours of
// the frame's palette onto 32-bit pixels, the transparent index left out. What the frame's
// bitmap and mask would give, without building either: a frame of an animation that plays
// once is drawn once, and its bitmap would be a copy of the indices made for that one drawing.

#include <cstring>
#include <utility>

#include "gif/model/document.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"
#include "gif/model/drawing/index_screen.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "host/graphics/canvas.h"
#include "host/graphics/surface.h"

namespace gifimage {

namespace {

void DrawOpaqueRow(std::uint32_t* d, const std::uint8_t* indices, int n,
                   const std::uint32_t* colors) {
    for (int i = 0; i < n; ++i)
        d[i] = colors[indices[i]];
}

// A pixel of a run with both kinds, without a branch whose outcome no predictor could guess.
void DrawTransparentPixels(std::uint32_t* d, const std::uint8_t* indices, int n,
                           const std::uint32_t* colors, std::uint8_t transparent) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t keep = 0u - static_cast<std::uint32_t>(indices[i] == transparent);
        d[i] = (d[i] & keep) | (colors[indices[i]] & ~keep);
    }
}

// Eight pixels are one word; a byte of the word with the transparent index exclusive-or-ed
// away is zero exactly for a transparent pixel. Eight transparent pixels (the space around a
// sprite) and eight opaque ones (its inside) take no choice per pixel.
void DrawTransparentRow(std::uint32_t* d, const std::uint8_t* indices, int n,
                        const std::uint32_t* colors, std::uint8_t transparent) {
    constexpr std::uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const std::uint64_t broadcast = transparent * kLow;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, indices + i, sizeof word);
        const std::uint64_t x = word ^ broadcast;
        if (x == 0)
            continue;
        if (((x - kLow) & ~x & kHigh) == 0)
            DrawOpaqueRow(d + i, indices + i, 8, colors);
        else
            DrawTransparentPixels(d + i, indices + i, 8, colors, transparent);
    }
    DrawTransparentPixels(d + i, indices + i, n - i, colors, transparent);
}

} // namespace

bool TFrameRendering::DrawsFromIndices(const host::TRect& rect, bool tile) const {
    const TGIFDocument* image = Frame_.OwnerImage();
    if (tile || FrameBitmap_ || image == nullptr || image->DitheringActive() ||
        std::as_const(Frame_).Pixels() == nullptr)
        return false;
    const host::TRect place = ScaleFrameRect(rect);
    return place.Width() == Frame_.FrameWidth() && place.Height() == Frame_.FrameHeight();
}

void TFrameRendering::PrepareToPlay(const host::TRect& rect, bool tile) {
    if (!DrawsFromIndices(rect, tile))
        FrameBitmap();
}

void TFrameRendering::PlayFrame(host::TCanvas& canvas, host::gdi::Surface* pixels,
                                const host::TRect& rect, bool transparent, bool tile) {
    if (pixels != nullptr && DrawsFromIndices(rect, tile))
        PaintFromIndices(canvas, *pixels, ScaleFrameRect(rect), transparent);
    else
        PaintFrame(canvas, rect, transparent, tile);
}

const std::uint32_t* TFrameRendering::IndexColors(host::gdi::HPALETTE palette) {
    TGIFDocument* image = Frame_.OwnerImage();
    TIndexColors& colors = palette == FramePalette_ || image == nullptr
                               ? IndexColors_
                               : RenderingOf(*image).PaletteIndexColors();
    return colors.Of(palette);
}

void TFrameRendering::PaintFromIndices(host::TCanvas& canvas, host::gdi::Surface& dest,
                                       const host::TRect& place, bool transparent) {
    const host::gdi::HPALETTE palette = FramePalette();
    const std::uint32_t* colors = IndexColors(palette);
    const int leftOut = TransparentIndexFor(transparent);
    const host::TRect to =
        host::IntersectRect(place, host::Rect(0, 0, dest.Width(), dest.Height()));
    const int width = Frame_.FrameWidth();
    const std::uint8_t* pixels = std::as_const(Frame_).Pixels();
    for (int y = to.Top; y < to.Bottom; ++y) {
        const std::uint8_t* indices =
            pixels + std::int64_t{y - place.Top} * width + (to.Left - place.Left);
        std::uint32_t* d = dest.Row32(y) + to.Left;
        if (leftOut >= 0)
            DrawTransparentRow(d, indices, to.Width(), colors, static_cast<std::uint8_t>(leftOut));
        else
            DrawOpaqueRow(d, indices, to.Width(), colors);
    }
    DrawnFromIndices(palette);
    canvas.Changed();
}

host::TRect TFrameRendering::ComposeIndices(TIndexScreen& screen, bool transparent) {
    const host::TRect changed =
        screen.Apply(ScaleFrameRect(screen.Bounds()), std::as_const(Frame_).Pixels(),
                     Frame_.FrameWidth(), TransparentIndexFor(transparent));
    DrawnFromIndices(FramePalette());
    return changed;
}

// The frame's transparent pixels are left out as its mask would leave them out: a mask is made
// only for a frame with a graphic control that marks a colour transparent.
int TFrameRendering::TransparentIndexFor(bool transparent) const {
    const TGIFGraphicControlExtension* control = Frame_.ControlExtension();
    if (!transparent || !Frame_.HasTransparency() || control == nullptr)
        return -1;
    return control->TransparentIndex();
}

void TFrameRendering::DrawnFromIndices(host::gdi::HPALETTE palette) {
    DrawnFromIndices_ = true;
    DrawnPalette_ = palette;
    // A palette changed since the last frame was built is announced as a build would announce
    // it, once.
    if (TGIFDocument* image = Frame_.OwnerImage(); image != nullptr && image->PaletteModified())
        image->AnnouncePaletteChange(&Frame_);
}

} // namespace gifimage
