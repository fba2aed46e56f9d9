#pragma once
// The optimiser's own model of what the screen shows while an animation plays: for every
// pixel that some frame covers a colour, or the backdrop (what lies behind the animation);
// every other pixel of the logical screen shows the backdrop throughout. It keeps tiles of the
// screen only where frames lie, so that a huge screen with small frames costs what the frames
// cost. It
// plays the frames with their disposals as a painter composes them, pass after pass, until
// the picture a pass starts on repeats, so that what it finds holds for every repetition. The
// optimiser asks it what a change would look like before it makes one.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "host/core/types.h"

namespace gifimage {

class TGIFDocument;
class TGIFFrame;

class TScreenModel {
public:
    // A pixel of the screen: 0x00RRGGBB, or one of the two marks.
    using TPixel = std::uint32_t;
    static constexpr TPixel kBackdrop = 0x01000000;
    // Drawn with an index beyond its table: no colour anyone can rely on.
    static constexpr TPixel kUndefined = 0x02000000;

    explicit TScreenModel(TGIFDocument& image);

    // What each index of the frame puts on the screen: its colour, or kBackdrop for the
    // transparent index, which leaves the screen alone. Taken once per frame, so that a pixel
    // costs one look-up.
    using TPalette = std::array<TPixel, 256>;
    static TPalette PaletteOf(const TGIFFrame& frame);

    // (x, y) on the screen, inside the area of some frame.
    TPixel At(int x, int y) const { return Screen_[Offset(x, y)]; }
    // Calls visit(x, y, count, pixels) for the pieces of area's rows, left to right and top to
    // bottom, each inside one tile: pixels are the count screen pixels from (x, y) on. area
    // must lie inside the area of some frame.
    template <typename Visit> void ForEachSpan(const host::TRect& area, Visit&& visit) const {
        Spans(*this, area, visit);
    }
    // The frame's area clipped to the screen, in screen coordinates.
    host::TRect Area(const TGIFFrame& frame) const;

    // Plays the animation, calling before(i) just before frame i is drawn and after(i) just
    // after, with the screen as it stands then. Answers false when the passes do not settle:
    // what the calls found then need not hold for later passes.
    bool Play(const std::function<void(int)>& before, const std::function<void(int)>& after);

private:
    // Tiles of kTile x kTile pixels.
    static constexpr int kTile = 16;

    // ForEachSpan for both the model and its callers: Self is the model, const or not. Each
    // tile is looked up once for all the rows of the area that cross it.
    template <typename Self, typename Visit>
    static void Spans(Self& self, const host::TRect& area, Visit&& visit) {
        if (area.IsEmpty())
            return;
        const int firstColumn = area.Left / kTile;
        std::vector<std::size_t> starts;
        for (int row = area.Top / kTile; row <= (area.Bottom - 1) / kTile; ++row) {
            starts.clear();
            for (int column = firstColumn; column <= (area.Right - 1) / kTile; ++column)
                starts.push_back(self.TileStart(column, row));
            const int bottom = std::min(area.Bottom, (row + 1) * kTile);
            for (int y = std::max(area.Top, row * kTile); y < bottom; ++y)
                for (int x = area.Left; x < area.Right;) {
                    const int count = std::min(area.Right, (x / kTile + 1) * kTile) - x;
                    const std::size_t start =
                        starts[static_cast<std::size_t>(x / kTile - firstColumn)];
                    visit(x, y, count,
                          &self.Screen_[start + static_cast<std::size_t>(y % kTile) * kTile +
                                        x % kTile]);
                    x += count;
                }
        }
    }

    void PlayPass(int start, const std::function<void(int)>& before,
                  const std::function<void(int)>& after);
    void Draw(const TGIFFrame& frame);
    void RestoreBackground(const TGIFFrame& frame);
    // The pixels of the frame's area, row by row, and putting them back.
    std::vector<TPixel> AreaPixels(const TGIFFrame& frame) const;
    void RestoreArea(const TGIFFrame& frame, const std::vector<TPixel>& pixels);
    std::size_t Offset(int x, int y) const;
    std::size_t TileStart(int column, int row) const;

    TGIFDocument& Image_;
    int Width_;
    int Height_;
    // Where each tile that frames touch starts in Screen_, by its row and column.
    std::unordered_map<std::uint64_t, std::size_t> Tiles_;
    // The last tile looked up: areas are read row by row, kTile pixels a tile.
    mutable std::uint64_t LastKey_ = ~std::uint64_t{0};
    mutable std::size_t LastStart_ = 0;
    std::vector<TPixel> Screen_;
};

// Whether some frame has a disposal (4 to 7) that painters draw when they copy frames straight
// to the screen but skip when they compose: the model cannot tell what such an animation
// shows.
bool HasUnknownDisposal(const TGIFDocument& image);

} // namespace gifimage
