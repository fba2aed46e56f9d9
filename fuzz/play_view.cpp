#include "fuzz/play_view.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gif/model/facade/sub_image.h"

namespace fuzzing {

namespace {

using gifimage::TGIFSubImage;

// Where a frame's span [start, start + length) of a screen axis lands in the view's axis.
struct TSpan {
    int Start;
    int Length;
};

// A frame may lie past the screen it was read with: cut down, it is moved into the view, and
// the screen grows to hold it as it does for any edited frame.
TSpan SpanInView(int start, int length, int screen, int side) {
    const std::int64_t scaled = screen > side ? std::int64_t{start} * side / screen : start;
    const int kept = static_cast<int>(std::min<std::int64_t>(scaled, side - 1));
    return {kept, std::min(length, side - kept)};
}

void CropFrame(TGIFSubImage& frame, TSpan across, TSpan down) {
    const int width = frame.FrameWidth();
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(across.Length) * down.Length);
    frame.EnsurePixels();
    for (int y = 0; y < down.Length; ++y)
        std::memcpy(&kept[static_cast<std::size_t>(y) * across.Length],
                    frame.Pixels() + static_cast<std::ptrdiff_t>(y) * width, across.Length);
    frame.SetFrameBounds(across.Start, down.Start, across.Length, down.Length);
    frame.EditPixels(
        [&kept](std::uint8_t* pixels) { std::memcpy(pixels, kept.data(), kept.size()); });
}

} // namespace

void FitIntoView(gifimage::TGIFImage& image, int side) {
    const int screenWidth = image.Width();
    const int screenHeight = image.Height();
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        TGIFSubImage& frame = *image.Frames().FrameAt(i);
        if (frame.IsEmpty())
            continue;
        const TSpan across = SpanInView(frame.FrameLeft(), frame.FrameWidth(), screenWidth, side);
        const TSpan down = SpanInView(frame.FrameTop(), frame.FrameHeight(), screenHeight, side);
        if (across.Start != frame.FrameLeft() || down.Start != frame.FrameTop() ||
            across.Length != frame.FrameWidth() || down.Length != frame.FrameHeight())
            CropFrame(frame, across, down);
    }
    if (screenWidth > side)
        image.SetWidth(side);
    if (screenHeight > side)
        image.SetHeight(side);
}

} // namespace fuzzing
