#include "gif/model/optimizing/screen_model.h"

#include <algorithm>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"

namespace gifimage {

namespace {

// Passes played at most before an animation is taken not to settle.
constexpr int kMaximumPasses = 6;

} // namespace

namespace {

std::uint64_t TileKey(int column, int row) {
    return std::uint64_t{static_cast<std::uint32_t>(row)} << 32 |
           static_cast<std::uint32_t>(column);
}

} // namespace

TScreenModel::TScreenModel(TGIFDocument& image)
    : Image_(image), Width_(image.Width()), Height_(image.Height()) {
    constexpr std::size_t kTilePixels = std::size_t{kTile} * kTile;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const host::TRect a = Area(*image.Frames().FrameAt(i));
        if (a.IsEmpty())
            continue;
        for (int row = a.Top / kTile; row <= (a.Bottom - 1) / kTile; ++row)
            for (int column = a.Left / kTile; column <= (a.Right - 1) / kTile; ++column)
                Tiles_.try_emplace(TileKey(column, row), Tiles_.size() * kTilePixels);
    }
    Screen_.assign(Tiles_.size() * kTilePixels, kBackdrop);
}

std::size_t TScreenModel::TileStart(int column, int row) const {
    return Tiles_.at(TileKey(column, row));
}

std::size_t TScreenModel::Offset(int x, int y) const {
    const std::uint64_t key = TileKey(x / kTile, y / kTile);
    if (key != LastKey_) {
        LastStart_ = Tiles_.at(key);
        LastKey_ = key;
    }
    return LastStart_ + static_cast<std::size_t>(y % kTile) * kTile + x % kTile;
}

TScreenModel::TPalette TScreenModel::PaletteOf(const TGIFFrame& frame) {
    TPalette palette;
    palette.fill(kUndefined);
    const TGIFColorMap& table = frame.EffectiveColorMap();
    const int count = std::min(table.EntryCount(), static_cast<int>(palette.size()));
    for (int i = 0; i < count; ++i) {
        const TGIFColor& c = table.Entries()[i];
        palette[static_cast<std::size_t>(i)] =
            TPixel{c.Red} << 16 | TPixel{c.Green} << 8 | TPixel{c.Blue};
    }
    if (frame.HasTransparency())
        palette[frame.ControlExtension()->TransparentIndex()] = kBackdrop;
    return palette;
}

host::TRect TScreenModel::Area(const TGIFFrame& frame) const {
    const host::TRect r = frame.FrameBounds();
    return host::TRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, Width_),
                       std::min(r.Bottom, Height_)};
}

void TScreenModel::Draw(const TGIFFrame& frame) {
    const TPalette palette = PaletteOf(frame);
    const std::uint8_t* pixels = frame.Pixels();
    const int width = frame.FrameWidth();
    Spans(*this, Area(frame), [&](int x, int y, int count, TPixel* screen) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y - frame.FrameTop()) * width +
                                  (x - frame.FrameLeft());
        for (int k = 0; k < count; ++k)
            if (const TPixel pixel = palette[row[k]]; pixel != kBackdrop)
                screen[k] = pixel;
    });
}

void TScreenModel::RestoreBackground(const TGIFFrame& frame) {
    Spans(*this, Area(frame),
          [](int, int, int count, TPixel* screen) { std::fill_n(screen, count, kBackdrop); });
}

std::vector<TScreenModel::TPixel> TScreenModel::AreaPixels(const TGIFFrame& frame) const {
    const host::TRect a = Area(frame);
    std::vector<TPixel> pixels;
    pixels.reserve(static_cast<std::size_t>(std::max(a.Width(), 0)) * std::max(a.Height(), 0));
    ForEachSpan(a, [&](int, int, int count, const TPixel* screen) {
        pixels.insert(pixels.end(), screen, screen + count);
    });
    return pixels;
}

void TScreenModel::RestoreArea(const TGIFFrame& frame, const std::vector<TPixel>& pixels) {
    const TPixel* next = pixels.data();
    Spans(*this, Area(frame), [&](int, int, int count, TPixel* screen) {
        std::copy_n(next, count, screen);
        next += count;
    });
}

// One pass as a painter plays it, from frame start to the last frame or the first empty one.
void TScreenModel::PlayPass(int start, const std::function<void(int)>& before,
                            const std::function<void(int)>& after) {
    for (int i = start; i < Image_.Frames().ItemCount(); ++i) {
        const TGIFFrame& frame = *Image_.Frames().FrameAt(i);
        if (frame.IsEmpty())
            break;
        const int disposal = DisposalOf(frame);
        // Only the frame's own area changes, so only that is kept to restore.
        const std::vector<TPixel> previous =
            disposal == DisposalRestorePrevious ? AreaPixels(frame) : std::vector<TPixel>{};
        if (before)
            before(i);
        Draw(frame);
        if (after)
            after(i);
        if (disposal == DisposalRestorePrevious)
            RestoreArea(frame, previous);
        else if (disposal == DisposalRestoreBackground)
            RestoreBackground(frame);
    }
}

bool TScreenModel::Play(const std::function<void(int)>& before,
                        const std::function<void(int)>& after) {
    const int loopStart = std::max(LoopStartFrame(Image_), 0);
    std::fill(Screen_.begin(), Screen_.end(), kBackdrop);
    std::vector<std::vector<TPixel>> starts;
    // Repetitions that start at the first frame on a screen like the first pass's play that
    // pass again: an animation whose frames restore all they draw settles after one.
    if (loopStart == 0)
        starts.push_back(Screen_);
    PlayPass(0, before, after);
    for (int pass = 1; pass < kMaximumPasses; ++pass) {
        if (std::find(starts.begin(), starts.end(), Screen_) != starts.end())
            return true;
        starts.push_back(Screen_);
        PlayPass(loopStart, before, after);
    }
    return false;
}

bool HasUnknownDisposal(const TGIFDocument& image) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        if (DisposalOf(*image.Frames().FrameAt(i)) > DisposalRestorePrevious)
            return true;
    return false;
}

} // namespace gifimage
