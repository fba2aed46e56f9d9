// Plays whatever loads on a synchronous painter, whose waits pass at once on the virtual clock:
// once straight onto the destination, once composed through the image's own picture, dithered
// to the browser-safe palette and tiled, so that frame bitmaps, masks, transparent blits, the
// composer's disposals and the dither engine all run. A sample of the inputs is played a third
// time on a painter thread, for its waits and its calls to the main thread.
//
// The cost of one input is bounded by what it composes, not by what it claims: every image is
// played in a small view of its screen (so big screens and frames are played too, at the cost
// of small ones), and each play ends before its frames would paint more than so many pixels,
// or after so many frames (those after them take the paths of those before).

#include <algorithm>
#include <cstdint>
#include <utility>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/play_view.h"
#include "gif/base/settings.h"
#include "gif/model/drawing/painter.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"
#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/message_loop.h"
#include "host/threads/virtual_clock.h"
#include "host/threads/wait_state.h"

namespace fuzzing {

namespace {

using namespace gifimage;

// The destination stays small: stretching to it costs little, whatever the frames' size.
constexpr int kDestinationSide = 48;
// Frames of up to 512 x 512, which the real pictures among the seeds fit; larger frames and
// images take the budgets' refusals.
constexpr TInputLimits kPlayLimits{std::int64_t{1} << 18, std::int64_t{1} << 20};
// The views the two plays see: room for odd widths, rows that differ, frames that overlap and
// tiles. The dithered play costs most a pixel, and its error diffusion takes the same paths on
// a few rows as on many.
constexpr int kPlainViewSide = 64;
constexpr int kDitheredViewSide = 16;
// The image budget the plays run under: the pixels of two frames of the view no longer fit it,
// so the painters also take the way of an image whose bitmaps are dropped after each frame.
constexpr std::int64_t kPlayImagePixels = 4 * kPlainViewSide * kPlainViewSide;
// What one play may paint: frames, and the pixels of their bounds together.
struct TPlayBudget {
    int Frames;
    std::int64_t Pixels;
};
constexpr TPlayBudget kPlainPlay{16, std::int64_t{1} << 16};
constexpr TPlayBudget kDitheredPlay{4, std::int64_t{1} << 9};
// One input in so many is also played on a painter thread of its own, in the dithered play's
// view: the thread's start, its waits and its calls to the main thread cost more than the
// playing, and take the same paths whatever the frames hold.
constexpr std::size_t kThreadedSample = 8;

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

std::int64_t FramePixels(const TGIFImage& image, int index) {
    if (index < 0 || index >= image.Frames().ItemCount())
        return 0;
    const TGIFSubImage& frame = *image.Frames().FrameAt(index);
    return std::int64_t{frame.FrameWidth()} * frame.FrameHeight();
}

void Play(TGIFImage& image, TGIFPaintOptions options, TPlayBudget budget) {
    image.SetPaintOptions(options);
    TPlayBudget spent{0, 0};
    // Decided before the next frame waits its turn, which builds its bitmap. A frame index
    // outside the frames ends the pass; a looping play is stopped, or its next pass would
    // begin.
    image.OnFrameEnd = [&image, &spent, budget](host::TObject* sender) {
        auto* painter = static_cast<TGIFPainter*>(sender);
        const int index = painter->ActiveFrame();
        spent.Pixels += FramePixels(image, index);
        if (++spent.Frames < budget.Frames &&
            spent.Pixels + FramePixels(image, index + 1) <= budget.Pixels)
            return;
        if ((painter->PaintOptions() & poLoop) != 0)
            painter->RequestStop();
        else
            painter->SetActiveFrame(-1);
    };
    host::TBitmap& destination = Destination(image);
    image.Draw(destination.Canvas(), host::Rect(0, 0, destination.Width(), destination.Height()));
    // A threaded painter plays on after Draw; its paints and notifications run here, on the
    // main thread, until its thread has ended.
    if ((options & poThreaded) != 0)
        host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; });
}

// The image is cut down to the view first.
void PlayInView(TGIFImage& image, int side, TGIFPaintOptions options, TPlayBudget budget) {
    try {
        FitIntoView(image, side);
        Play(image, options, budget);
    } catch (const host::Exception&) {
        // An edit or a frame that the library refuses (out of resources) is reported, not a
        // fault.
    }
}

} // namespace

void PlayAndCompose(const std::uint8_t* data, std::size_t size) {
    StartOnce();
    TGIFImage image;
    if (!LoadInput(image, data, size, kPlayLimits) || image.Empty())
        return;
    // The plays run under a budget of their own; the next input is read with the reading's.
    const std::int64_t readingBudget = std::exchange(MaxImagePixels, kPlayImagePixels);
    // The budgets end a looping play too, so that a loop count of 65535 cannot make one input
    // take minutes.
    PlayInView(image, kPlainViewSide, poAnimate | poTransparent | poDirectPaint, kPlainPlay);
    PlayInView(image, kDitheredViewSide,
               poAnimate | poTransparent | poDither | poTile | poLoop | poClearOnLoop,
               kDitheredPlay);
    if (size % kThreadedSample == 0) {
        // The picture the dithered play left would be shown as it is, without a painter.
        image.ReleaseOffscreenBitmap();
        PlayInView(image, kDitheredViewSide, poAnimate | poTransparent | poThreaded, kDitheredPlay);
    }
    MaxImagePixels = readingBudget;
}

} // namespace fuzzing
