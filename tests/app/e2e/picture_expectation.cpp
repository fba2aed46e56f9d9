#include "tests/app/e2e/picture_expectation.h"

#include <algorithm>

#include "app/picture_resources.h"
#include "gif/model/color_map.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "host/core/resource_stream.h"

namespace e2e {

namespace {

// Calls visit(x, y, index) for every pixel that the frame paints, in logical screen
// coordinates.
template <class Visit>
void ForEachPaintedPixel(const gifimage::TGIFSubImage& frame, int width, int height, Visit visit) {
    if (frame.IsEmpty())
        return;
    const auto* control = frame.ControlExtension();
    const bool transparent = frame.HasTransparency() && control;
    for (int y = 0; y < frame.FrameHeight(); ++y)
        for (int x = 0; x < frame.FrameWidth(); ++x) {
            const int sx = frame.FrameLeft() + x, sy = frame.FrameTop() + y;
            const std::uint8_t index = frame.Pixels()[y * frame.FrameWidth() + x];
            if (sx >= width || sy >= height ||
                (transparent && index == control->TransparentIndex()))
                continue;
            visit(sx, sy, index);
        }
}

} // namespace

int PictureExpectation::NeverPaintedCount() const {
    return static_cast<int>(std::count(NeverPainted.begin(), NeverPainted.end(), true));
}

PictureExpectation ExpectationFor(const std::string& pictureName) {
    lumette::RegisterPictureResources();
    host::TResourceStream stream(host::HInstance, pictureName, "GIF");
    gifimage::TGIFImage image;
    image.LoadFromStream(stream);

    PictureExpectation expected;
    expected.Width = image.Width();
    expected.Height = image.Height();
    expected.Frames = image.Frames().ItemCount();
    const std::size_t pixels = static_cast<std::size_t>(expected.Width) * expected.Height;
    expected.NeverPainted.assign(pixels, true);
    expected.FirstFrameOpaque.assign(pixels, false);
    expected.FirstFrameColor.assign(pixels, Rgb{0, 0, 0});
    for (int i = 0; i < expected.Frames; ++i) {
        const gifimage::TGIFSubImage& frame = *image.Frames().FrameAt(i);
        const gifimage::TGIFColor* colors = frame.EffectiveColorMap().Entries();
        ForEachPaintedPixel(
            frame, expected.Width, expected.Height, [&](int x, int y, std::uint8_t index) {
                const std::size_t at = static_cast<std::size_t>(y) * expected.Width + x;
                expected.NeverPainted[at] = false;
                if (i == 0) {
                    expected.FirstFrameOpaque[at] = true;
                    expected.FirstFrameColor[at] = {colors[index].Red, colors[index].Green,
                                                    colors[index].Blue};
                }
            });
    }
    return expected;
}

} // namespace e2e
