// Plays whatever loads: every frame on a synchronous painter, whose waits pass at once on the
// virtual clock. Once straight onto the destination, once composed through the image's own
// picture, dithered to the browser-safe palette and tiled, so that frame bitmaps, masks,
// transparent blits, the composer's disposals and the dither engine all run.

#include <algorithm>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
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
// Drawing without poDirectPaint paints the whole logical screen into the image's own picture,
// four bytes a pixel; larger screens are left out so that one input cannot take gigabytes.
constexpr std::int64_t kScreenPixelLimit = std::int64_t{1} << 20;

void StartOnce() {
    static host::TVirtualClock clock;
    static const bool started = [] {
        host::SetMainThread();
        host::SetClock(&clock);
        return true;
    }();
    (void)started;
}

void Play(TGIFImage& image, TGIFPaintOptions options) {
    image.SetPaintOptions(options);
    host::TBitmap destination;
    destination.SetSize(std::clamp(image.Width(), 1, kDestinationSide),
                        std::clamp(image.Height(), 1, kDestinationSide));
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
    if (!LoadInput(image, data, size) || image.Empty() ||
        std::int64_t{image.Width()} * image.Height() > kScreenPixelLimit)
        return;
    // Played once: no looping, so that a loop count of 65535 cannot make one input take
    // minutes.
    Play(image, poAnimate | poTransparent | poDirectPaint);
    Play(image, poAnimate | poTransparent | poDither | poTile | poClearOnLoop);
}

} // namespace fuzzing
