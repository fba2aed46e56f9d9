// Pass C: each frame merged into the picture the screen shows when it is drawn.

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/optimizing/screen_model.h"
#include "gif/model/optimizing/transparent_index.h"
#include "gif/model/optimizing/viewer_readings.h"

namespace gifimage {

namespace {

// The frame whose picture the screen holds when frame index is drawn: the one before it,
// passing over frames that restore the previous picture, which leave the screen as they
// found it.
TGIFFrame* PictureBefore(TGIFDocument& image, int index) {
    int p = index - 1;
    while (p > 0 && DisposalOf(*image.Frames().FrameAt(p)) == DisposalRestorePrevious)
        --p;
    return image.Frames().FrameAt(p);
}

} // namespace

namespace {

// The screen model's answer, frame by frame: the pixels that show what the screen shows before
// it in every pass, and with fills the index of the frame's table that shows the colour the
// screen shows behind each of its transparent pixels in every pass (-1 where none does).
// Nothing for a frame a pass never reaches; empty when the model cannot tell.
struct TScreenRepeats {
    std::vector<std::vector<std::uint8_t>> Repeated;
    std::vector<std::vector<std::int16_t>> Fills;
};

// The index of the frame's table that shows each colour of the screen, remembering the last
// colour asked for: the screen behind a frame's transparent pixels tends to show one colour
// over many of them.
class TFillIndices {
public:
    explicit TFillIndices(const TScreenModel::TPalette& palette) {
        for (std::size_t i = palette.size(); i-- > 0;)
            if (palette[i] < TScreenModel::kBackdrop)
                Indices_[palette[i]] = static_cast<std::int16_t>(i);
    }
    // The fill of a transparent pixel over shown, in a pass after one that gave it before
    // (first: none before); -1 for none.
    std::int16_t FillOf(TScreenModel::TPixel shown, bool first, std::int16_t before) {
        if (shown != LastShown_) {
            const auto found = Indices_.find(shown);
            LastShown_ = shown;
            LastFill_ = found != Indices_.end() ? found->second : std::int16_t{-1};
        }
        return first || LastFill_ == before ? LastFill_ : std::int16_t{-1};
    }

private:
    std::unordered_map<TScreenModel::TPixel, std::int16_t> Indices_;
    // The backdrop has no index.
    TScreenModel::TPixel LastShown_ = TScreenModel::kBackdrop;
    std::int16_t LastFill_ = -1;
};

TScreenRepeats RepeatedOnScreen(TGIFDocument& image, bool withFills) {
    const auto frames = static_cast<std::size_t>(image.Frames().ItemCount());
    TScreenRepeats result{std::vector<std::vector<std::uint8_t>>(frames),
                          std::vector<std::vector<std::int16_t>>(frames)};
    if (HasUnknownDisposal(image))
        return {};
    // A single frame has nothing before it to repeat; playing the screen would cost every pixel
    // for no answer.
    if (frames < 2)
        return result;
    TScreenModel screen(image);
    const bool settled = screen.Play(
        [&](int i) {
            const TGIFFrame& frame = *image.Frames().FrameAt(i);
            std::vector<std::uint8_t>& mask = result.Repeated[static_cast<std::size_t>(i)];
            std::vector<std::int16_t>& fills = result.Fills[static_cast<std::size_t>(i)];
            const bool first = mask.empty();
            const bool filling = withFills && frame.HasTransparency();
            if (first) {
                mask.assign(static_cast<std::size_t>(frame.PixelBytes()), 0);
                if (filling)
                    fills.assign(mask.size(), -1);
            }
            const TScreenModel::TPalette palette = TScreenModel::PaletteOf(frame);
            TFillIndices indices(filling ? palette : TScreenModel::TPalette{});
            screen.ForEachSpan(screen.Area(frame), [&](int x, int y, int count,
                                                       const TScreenModel::TPixel* shown) {
                const std::size_t at =
                    static_cast<std::size_t>(y - frame.FrameTop()) * frame.FrameWidth() +
                    (x - frame.FrameLeft());
                const std::uint8_t* pixels = frame.Pixels() + at;
                std::uint8_t* m = mask.data() + at;
                for (int k = 0; k < count; ++k) {
                    const TScreenModel::TPixel pixel = palette[pixels[k]];
                    const bool same = pixel < TScreenModel::kBackdrop && pixel == shown[k];
                    m[k] = first ? same : m[k] && same;
                    if (filling && pixel == TScreenModel::kBackdrop)
                        fills[at + k] = indices.FillOf(shown[k], first, fills[at + k]);
                }
            });
        },
        nullptr);
    return settled ? result : TScreenRepeats{};
}

// Merging with the screen model: every frame at once, since merges leave every picture, and so
// what the model found, as it was.
void MergeFramesIntoScreen(TOptimizerRun& run) {
    TScreenRepeats repeats;
    std::unique_ptr<TGlobalTableUse> use;
    run.Locked([&] {
        repeats = RepeatedOnScreen(run.Image(), run.Has(OptimizeLongRuns));
        use = std::make_unique<TGlobalTableUse>(run.Image());
    });
    for (int i = run.FrameCount() - 1; i >= 0; --i) {
        run.Step();
        const auto at = static_cast<std::size_t>(i);
        if (!repeats.Repeated.empty() && !repeats.Repeated[at].empty())
            run.Locked([&] {
                MergeRepeatedPixels(*run.Image().Frames().FrameAt(i), repeats.Repeated[at],
                                    run.Options(), *use, repeats.Fills[at]);
            });
        run.Report();
    }
}

} // namespace

void MergeFrames(TOptimizerRun& run) {
    // Merged pixels show what the screen holds, which is only the same for every viewer when
    // they all dispose alike.
    bool agree = false;
    run.Locked([&] { agree = ViewersAgreeOnDisposals(run.Image()); });
    if (!agree) {
        run.Step(std::max(run.FrameCount() - 1, 0));
        return;
    }
    if (run.Has(OptimizeMergeWithScreen)) {
        MergeFramesIntoScreen(run);
        return;
    }
    TGIFDocument& image = run.Image();
    // The repetitions start at the looping frame, over the picture the last frame left rather
    // than the one before it: that frame keeps its pixels.
    int loopStart = -1;
    std::unique_ptr<TGlobalTableUse> use;
    run.Locked([&] {
        loopStart = LoopStartFrame(image);
        use = std::make_unique<TGlobalTableUse>(image);
    });
    // From the last frame to the first, so that each frame is compared with a frame that has
    // not been merged yet and still shows all of its picture.
    for (int i = run.FrameCount() - 1; i >= 1; --i) {
        run.Step();
        if (i != loopStart)
            run.Locked([&] {
                MergeWithPrevious(*image.Frames().FrameAt(i), PictureBefore(image, i),
                                  run.Options(), *use);
            });
        run.Report();
    }
}

} // namespace gifimage
