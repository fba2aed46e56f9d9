#include "gif/model/optimizing/animation_colors.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/color/nearest_color_lookup.h"
#include "gif/color/refined_palette.h"
#include "gif/color/row_reader.h"
#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/raster/gdi_guards.h"
#include "gif/reduce/dither_engines.h"
#include "host/graphics/palette.h"

namespace gifimage {

namespace {

// The colour of a pixel's index: its table's entry, or black for an index beyond the table
// (damaged files; no viewer shows a colour one can rely on there, and a written table is
// padded with black).
TGIFColor ColorOf(const std::vector<TGIFColor>& table, std::uint8_t index) {
    return index < table.size() ? table[index] : TGIFColor{0, 0, 0};
}

std::vector<TGIFColor> ColorsOf(const TGIFColorMap& table) {
    return {table.Entries(), table.Entries() + table.EntryCount()};
}

std::uint32_t Key(const TGIFColor& color) {
    return std::uint32_t{color.Red} << 16 | std::uint32_t{color.Green} << 8 | color.Blue;
}

bool HasTransparentIndex(const TGIFFrame& frame) {
    return frame.HasTransparency() && frame.ControlExtension() != nullptr;
}

bool IsTransparent(const TGIFFrame& frame, std::uint8_t index) {
    return HasTransparentIndex(frame) && index == frame.ControlExtension()->TransparentIndex();
}

// Every opaque pixel of the animation as one picture, one pixel wide: colour after colour,
// each as often as the frames show it. The palette is chosen from exactly those colours and
// weights, and what is kept is one count per colour (at most 256 a frame), not the pixels.
class TColorCounts final : public TRowReader {
public:
    void Add(const TGIFColor& color, std::int64_t count) { Counts_[Key(color)] += count; }

    // Lays the colours out; the picture is then read. An animation of more opaque pixels than
    // a picture can have rows keeps their proportions: each count is divided alike, and a
    // colour keeps at least one row.
    void Finish() {
        std::int64_t total = 0;
        for (const auto& [color, count] : Counts_)
            total += count;
        const auto colors = static_cast<std::int64_t>(Counts_.size());
        const std::int64_t divisor = total / (INT_MAX - colors) + 1;
        std::int64_t end = 0;
        for (const auto& [color, count] : Counts_) {
            end += std::max<std::int64_t>(count / divisor, 1);
            Colors_.push_back(color);
            Ends_.push_back(end);
        }
    }

    // The distinct colours, in increasing order of their keys.
    const std::vector<std::uint32_t>& Colors() const { return Colors_; }

    int Width() const override { return 1; }
    int Height() const override { return Ends_.empty() ? 0 : static_cast<int>(Ends_.back()); }
    const std::uint8_t* ScanRow(int row) override {
        const auto at = std::upper_bound(Ends_.begin(), Ends_.end(), std::int64_t{row});
        const std::uint32_t color = Colors_[static_cast<std::size_t>(at - Ends_.begin())];
        Pixel_[0] = static_cast<std::uint8_t>(color);
        Pixel_[1] = static_cast<std::uint8_t>(color >> 8);
        Pixel_[2] = static_cast<std::uint8_t>(color >> 16);
        return Pixel_;
    }

private:
    std::map<std::uint32_t, std::int64_t> Counts_;
    std::vector<std::uint32_t> Colors_;
    // Where each colour's run of rows ends.
    std::vector<std::int64_t> Ends_;
    std::uint8_t Pixel_[3] = {};
};

// The colours the frame's pixels show, from its own table or the global one.
std::vector<TGIFColor> FrameColors(const TGIFFrame& frame, const std::vector<TGIFColor>& global) {
    return frame.LocalColorMap().EntryCount() > 0 ? ColorsOf(frame.LocalColorMap()) : global;
}

// A frame's colours count as often as it shows them, for as long as it shows them: the
// colours of a frame held for a second weigh fifty times those of one shown for two
// hundredths.
void CountFrameColors(const TGIFFrame& frame, const std::vector<TGIFColor>& global,
                      TColorCounts& counts) {
    std::int64_t uses[256] = {};
    const std::uint8_t* pixels = frame.Pixels();
    for (std::int64_t i = 0; i < frame.PixelBytes(); ++i)
        ++uses[pixels[i]];
    const std::int64_t shown = FrameDelayUnits(frame, true);
    const std::vector<TGIFColor> colors = FrameColors(frame, global);
    for (int index = 0; index < 256; ++index)
        if (uses[index] > 0 && !IsTransparent(frame, static_cast<std::uint8_t>(index)))
            counts.Add(ColorOf(colors, static_cast<std::uint8_t>(index)), uses[index] * shown);
}

// What each pixel of the frame before showed and got: the colour (none where it was
// transparent) and the index that colour was mapped to. Where a frame shows the same colour at
// the same place of the screen as the frame before, the pixel keeps its index: error diffusion
// would otherwise give still parts of the picture a new pattern in every frame that changes
// anything above them, and they would flicker. Only the frame before is kept, so the memory
// is that of two frames' pixels, whatever the logical screen claims.
class TFrameBefore {
public:
    // Starts noting the frame; what was noted becomes the frame before.
    void Begin(const TGIFFrame& frame) {
        std::swap(Before_, Current_);
        Current_.Left = frame.FrameLeft();
        Current_.Top = frame.FrameTop();
        Current_.Width = frame.FrameWidth();
        Current_.Colors.assign(static_cast<std::size_t>(frame.PixelBytes()), kNone);
        Current_.Indices.assign(Current_.Colors.size(), 0);
    }
    // The index the colour keeps at screen pixel (x, y), or -1.
    int Kept(int x, int y, std::uint32_t color) const {
        const std::size_t at = Before_.At(x, y);
        return at != kOutside && Before_.Colors[at] == color ? Before_.Indices[at] : -1;
    }
    // What the frame begun last got at screen pixel (x, y), one of its own.
    void Note(int x, int y, std::uint32_t color, std::uint8_t index) {
        const std::size_t at = Current_.At(x, y);
        if (at == kOutside) // a damaged frame with fewer pixels than its size
            return;
        Current_.Colors[at] = color;
        Current_.Indices[at] = index;
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF; // no colour key has the top bits
    static constexpr std::size_t kOutside = SIZE_MAX;
    struct Frame {
        int Left = 0, Top = 0, Width = 0;
        std::vector<std::uint32_t> Colors;
        std::vector<std::uint8_t> Indices;
        std::size_t At(int x, int y) const {
            const int column = x - Left, row = y - Top;
            if (column < 0 || row < 0 || column >= Width)
                return kOutside;
            const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(Width) +
                                   static_cast<std::size_t>(column);
            return at < Colors.size() ? at : kOutside;
        }
    };
    Frame Before_, Current_;
};

// Maps the frame's opaque pixels to the lookup's palette, row by row as the dither engine
// walks them; transparent pixels get transparentIndex. Pixels that keep their index from the
// frame before are passed over like transparent ones: they take no error and pass none on.
void MapFrame(TGIFFrame& frame, const std::vector<TGIFColor>& global, TColorLookup& lookup,
              TDitherMethod dither, std::uint8_t transparentIndex, TFrameBefore& before) {
    const int width = frame.FrameWidth();
    const std::vector<TGIFColor> colors = FrameColors(frame, global);
    const std::unique_ptr<TDitherEngine> engine = MakeDitherEngine(dither, width, lookup);
    std::vector<std::uint8_t> bgr(3 * static_cast<std::size_t>(width));
    std::vector<std::uint8_t> leftOut(static_cast<std::size_t>(width));
    std::vector<std::uint32_t> keys(static_cast<std::size_t>(width));
    std::vector<int> kept(static_cast<std::size_t>(width));
    before.Begin(frame);
    frame.EditPixels([&](std::uint8_t* pixels) {
        for (int y = 0; y < frame.FrameHeight(); ++y) {
            std::uint8_t* row = pixels + std::int64_t{y} * width;
            const int top = frame.FrameTop() + y;
            for (int x = 0; x < width; ++x) {
                const TGIFColor color = ColorOf(colors, row[x]);
                bgr[3 * x] = color.Blue;
                bgr[3 * x + 1] = color.Green;
                bgr[3 * x + 2] = color.Red;
                const bool transparent = IsTransparent(frame, row[x]);
                const auto i = static_cast<std::size_t>(x);
                keys[i] = Key(color);
                kept[i] = transparent ? -1 : before.Kept(frame.FrameLeft() + x, top, keys[i]);
                leftOut[i] = transparent || kept[i] >= 0;
            }
            // A row without pixels to pass over takes the engine's own walk, which is faster.
            const bool any = std::find(leftOut.begin(), leftOut.end(), 1) != leftOut.end();
            MapRowLeavingOut(*engine, bgr.data(), any ? leftOut.data() : nullptr, transparentIndex,
                             row);
            for (int x = 0; x < width; ++x) {
                const auto i = static_cast<std::size_t>(x);
                if (kept[i] >= 0)
                    row[x] = static_cast<std::uint8_t>(kept[i]);
                if (kept[i] >= 0 || leftOut[i] == 0)
                    before.Note(frame.FrameLeft() + x, top, keys[i], row[x]);
            }
        }
    });
}

// A palette of exactly the colours (keys) given.
host::gdi::HPALETTE PaletteOf(const std::vector<std::uint32_t>& colors) {
    host::gdi::LOGPALETTE log;
    log.palNumEntries = static_cast<std::uint16_t>(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i)
        log.palPalEntry[i] = {static_cast<std::uint8_t>(colors[i] >> 16),
                              static_cast<std::uint8_t>(colors[i] >> 8),
                              static_cast<std::uint8_t>(colors[i]), 0};
    return host::gdi::CreatePalette(log);
}

// Renumbers the frame's pixels to the entries of PaletteOf(colors) that hold their own
// colours; transparent pixels get transparentIndex.
void RemapFrameExactly(TGIFFrame& frame, const std::vector<TGIFColor>& global,
                       const std::vector<std::uint32_t>& colors, std::uint8_t transparentIndex) {
    const std::vector<TGIFColor> own = FrameColors(frame, global);
    TColorRemap map{};
    for (int index = 0; index < 256; ++index) {
        const auto i = static_cast<std::uint8_t>(index);
        const auto at = std::lower_bound(colors.begin(), colors.end(), Key(ColorOf(own, i)));
        // Colours no opaque pixel shows are not among colors; no pixel holds their index.
        map[i] = IsTransparent(frame, i) ? transparentIndex
                 : at != colors.end()    ? static_cast<std::uint8_t>(at - colors.begin())
                                         : 0;
    }
    if (frame.PixelBytes() == 0)
        return;
    frame.EditPixels([&](std::uint8_t* pixels) {
        for (std::int64_t p = 0; p < frame.PixelBytes(); ++p)
            pixels[p] = map[pixels[p]];
    });
}

// The new index of every entry of the old global table, for what points into it from
// outside the pixels.
TColorRemap NearestIndices(const std::vector<TGIFColor>& global, TColorLookup& lookup) {
    TColorRemap map{};
    std::uint8_t red, green, blue;
    for (std::size_t i = 0; i < global.size(); ++i)
        map[i] =
            lookup.MatchColor(global[i].Red, global[i].Green, global[i].Blue, red, green, blue);
    return map;
}

void Report(TGIFDocument& image, host::TProgressStage stage, int percent) {
    image.Progress(&image, stage, static_cast<std::uint8_t>(percent), false, host::TRect{},
                   messages::sProgressConverting);
}

void Reduce(TGIFDocument& image, int colorCount, TDitherMethod dither, bool spareForTransparency) {
    const int frames = image.Frames().ItemCount();
    bool transparent = false;
    for (int i = 0; i < frames; ++i)
        transparent = transparent || HasTransparentIndex(*image.Frames().FrameAt(i));
    const int colors =
        std::clamp(colorCount, 2, 256) - (transparent || spareForTransparency ? 1 : 0);
    const std::vector<TGIFColor> global = ColorsOf(image.GlobalColorMap());

    // An animation of no more colours than fit keeps them exactly; any other gets the refined
    // palette of them, and its pixels are dithered.
    TColorCounts counts;
    bool exact = false;
    std::unique_ptr<TGdiHandle> palette;
    std::unique_ptr<TNearestColorLookup> lookup;
    int transparentIndex = 0;
    image.DocumentLock().Run([&] {
        for (int i = 0; i < frames; ++i)
            CountFrameColors(*image.Frames().FrameAt(i), global, counts);
        counts.Finish();
        exact = static_cast<int>(counts.Colors().size()) <= colors;
        palette = std::make_unique<TGdiHandle>(exact ? PaletteOf(counts.Colors())
                                                     : RefinedPalette(counts, colors));
        lookup = std::make_unique<TNearestColorLookup>(palette->Get());
        image.RemapBackgroundAndText(NearestIndices(global, *lookup));
        image.GlobalColorMap().LoadFromPalette(palette->Get());
        // The entry after the colours, which no opaque pixel is mapped to.
        transparentIndex = image.GlobalColorMap().EntryCount();
        if (transparent)
            image.GlobalColorMap().AppendColor(host::clBlack);
    });
    const auto index = static_cast<std::uint8_t>(transparentIndex);
    TFrameBefore before;
    for (int i = 0; i < frames; ++i) {
        TGIFFrame& frame = *image.Frames().FrameAt(i);
        image.DocumentLock().Run([&] {
            if (exact)
                RemapFrameExactly(frame, global, counts.Colors(), index);
            else if (frame.PixelBytes() > 0)
                MapFrame(frame, global, *lookup, dither, index, before);
            frame.LocalColorMap().RemoveAll();
            frame.LocalColorMap().ColorsChanged();
            if (HasTransparentIndex(frame))
                frame.ControlExtension()->SetTransparentIndex(index);
            frame.Announce(TFrameChange::PixelsChanged);
        });
        Report(image, host::TProgressStage::psRunning, (i + 1) * 100 / frames);
    }
}

// A frame without any colour table shows whatever colours a viewer picks for it: there are
// no colours to reduce, and a new global table would give its pixels colours of their own.
bool HasFrameWithoutColors(const TGIFDocument& image) {
    if (image.GlobalColorMap().EntryCount() > 0)
        return false;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFFrame& frame = *image.Frames().FrameAt(i);
        if (!frame.IsEmpty() && frame.LocalColorMap().EntryCount() == 0)
            return true;
    }
    return false;
}

} // namespace

void ReduceAnimationColors(TGIFDocument& image, int colorCount, TDitherMethod dither,
                           bool spareForTransparency) {
    if (image.Frames().ItemCount() == 0)
        return;
    if (HasFrameWithoutColors(image))
        RaiseGIFError(messages::sNoColorTable);
    // Stopped outside the lock: waiting for a painter runs its main-thread calls, which take it.
    image.Announce(TDocumentChange::FramesEditing);
    Report(image, host::TProgressStage::psStarting, 0);
    try {
        Reduce(image, colorCount, dither, spareForTransparency);
    } catch (...) {
        Report(image, host::TProgressStage::psEnding, 0);
        throw;
    }
    Report(image, host::TProgressStage::psEnding, 100);
}

} // namespace gifimage
