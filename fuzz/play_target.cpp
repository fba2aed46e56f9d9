// Plays whatever loads: every frame on a synchronous painter, whose waits pass at once on the
// virtual clock. Once straight onto the destination, once composed through the image's own
// picture, dithered to the browser-safe palette and tiled, so that frame bitmaps, masks,
// transparent blits, the composer's disposals and the dither engine all run.
//
// The cost of one input is bounded by what it composes, not by what it claims: small pixel
// budgets (a larger frame or screen takes the same paths as a small one, and the refusals of
// the budgets still run) and a bounded number of frames painted per play.

#include <algorithm>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "gif/model/drawing/painter.h"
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
// 128 x 128 a frame, room for the LZW code table to fill and for the rows of a bitmap's
// progress; the image's own picture of the logical screen, four bytes a pixel, is kept to
// the same size.
constexpr TInputLimits kPlayLimits{std::int64_t{1} << 14, std::int64_t{1} << 16};
constexpr std::int64_t kScreenPixelLimit = std::int64_t{1} << 14;
// Frames painted in one play: the frames after them take the paths of those before. The
// dithered play costs most a pixel, and its paths do not depend on how many frames came
// before: it paints fewer.
constexpr int kFramesPlainly = 16;
constexpr int kFramesDithered = 4;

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

void Play(TGIFImage& image, TGIFPaintOptions options, int frameLimit) {
    image.SetPaintOptions(options);
    int painted = 0;
    // A frame index outside the frames ends the pass.
    image.OnFrameEnd = [&painted, frameLimit](host::TObject* sender) {
        if (++painted >= frameLimit)
            static_cast<TGIFPainter*>(sender)->SetActiveFrame(-1);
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
    if (!LoadInput(image, data, size, kPlayLimits) || image.Empty() ||
        std::int64_t{image.Width()} * image.Height() > kScreenPixelLimit)
        return;
    // Played once: no looping, so that a loop count of 65535 cannot make one input take
    // minutes.
    Play(image, poAnimate | poTransparent | poDirectPaint, kFramesPlainly);
    Play(image, poAnimate | poTransparent | poDither | poTile | poClearOnLoop, kFramesDithered);
}

} // namespace fuzzing
