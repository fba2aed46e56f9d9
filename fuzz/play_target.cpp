// Plays whatever loads: every frame on a synchronous painter, whose waits pass at once on the
// virtual clock. Once straight onto the destination, once composed through the image's own
// picture, dithered to the browser-safe palette and tiled, so that frame bitmaps, masks,
// transparent blits, the composer's disposals and the dither engine all run.
//
// The cost of one input is bounded by what it composes, not by what it claims: each play ends
// once its frames have painted so many pixels or so many frames (those after them take the
// paths of those before), and only small screens are played.

#include <algorithm>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "gif/model/drawing/painter.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"
#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/virtual_clock.h"

namespace fuzzing {

namespace {

using namespace gifimage;

// The destination stays small: stretching to it costs little, whatever the frames' size.
constexpr int kDestinationSide = 48;
// Frames of up to 512 x 512, which the real pictures among the seeds fit; larger frames and
// images take the budgets' refusals.
constexpr TInputLimits kPlayLimits{std::int64_t{1} << 18, std::int64_t{1} << 20};
// Larger screens are read but not played: their frames take the paths of smaller ones, at a
// cost that grows with their size.
constexpr std::int64_t kScreenPixelLimit = std::int64_t{1} << 16;
// What one play may paint: frames, and the pixels of their bounds together.
struct TPlayBudget {
    int Frames;
    std::int64_t Pixels;
};
constexpr TPlayBudget kPlainPlay{16, std::int64_t{1} << 18};
constexpr TPlayBudget kDitheredPlay{4, std::int64_t{1} << 16};

void StartOnce() {
    static host::TVirtualClock clock;
    static const bool started = [] {
        host::SetMainThread();
        host::SetClock(&clock);
        return true;
    }();
    (void)started;
}

// One destination for every input: made once, resized to each image.
host::TBitmap& Destination(const TGIFImage& image) {
    static host::TBitmap destination;
    const int width = std::clamp(image.Width(), 1, kDestinationSide);
    const int height = std::clamp(image.Height(), 1, kDestinationSide);
    if (destination.Width() != width || destination.Height() != height)
        destination.SetSize(width, height);
    return destination;
}

void Play(TGIFImage& image, TGIFPaintOptions options, TPlayBudget budget) {
    image.SetPaintOptions(options);
    TPlayBudget spent{0, 0};
    // A frame index outside the frames ends the pass.
    image.OnFrameEnd = [&image, &spent, budget](host::TObject* sender) {
        auto* painter = static_cast<TGIFPainter*>(sender);
        const int index = painter->ActiveFrame();
        if (index >= 0 && index < image.Frames().ItemCount()) {
            const TGIFSubImage& frame = *image.Frames().FrameAt(index);
            spent.Pixels += std::int64_t{frame.FrameWidth()} * frame.FrameHeight();
        }
        if (++spent.Frames >= budget.Frames || spent.Pixels >= budget.Pixels)
            painter->SetActiveFrame(-1);
    };
    host::TBitmap& destination = Destination(image);
    try {
        image.Draw(destination.Canvas(),
                   host::Rect(0, 0, destination.Width(), destination.Height()));
    } catch (const host::Exception&) {
        // A frame the drawing refuses (out of resources) is reported, not a fault.
    }
}

} // namespace

void PlayAndCompose(const std::uint8_t* data, std::size_t size) {
    StartOnce();
    TGIFImage image;
    if (!LoadInput(image, data, size, kPlayLimits) || image.Empty())
        return;
    if (std::int64_t{image.Width()} * image.Height() > kScreenPixelLimit)
        return;
    // Played once: no looping, so that a loop count of 65535 cannot make one input take
    // minutes.
    Play(image, poAnimate | poTransparent | poDirectPaint, kPlainPlay);
    Play(image, poAnimate | poTransparent | poDither | poTile | poClearOnLoop, kDitheredPlay);
}

} // namespace fuzzing
