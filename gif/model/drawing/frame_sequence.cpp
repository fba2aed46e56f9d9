#include "gif/model/drawing/frame_sequence.h"

#include <exception>

#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/drawing/animation_recording.h"
#include "gif/model/drawing/frame_pacing.h"
#include "gif/model/frame.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"

namespace gifimage {

namespace {

// Device pixels are blue, green, red and an unused byte.
void CopyAsRgba(host::TBitmap& surface, std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(surface.Width()) * surface.Height() * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint8_t* pixel = surface.ScanLine(y);
        for (int x = 0; x < surface.Width(); ++x, pixel += 4, out += 4) {
            out[0] = pixel[2];
            out[1] = pixel[1];
            out[2] = pixel[0];
            out[3] = 255;
        }
    }
}

} // namespace

void ComposeFrames(TGIFDocument& image, int passes, host::TColor background,
                   const TComposedFrameSink& sink) {
    if (image.Frames().ItemCount() == 0 || image.Width() <= 0 || image.Height() <= 0 || passes <= 0)
        return;
    host::TBitmap surface;
    surface.Canvas().Brush().SetColor(background);
    surface.SetSize(image.Width(), image.Height());
    const bool still = image.Frames().ItemCount() < 2;
    TComposedFrame picture;
    picture.Width = image.Width();
    picture.Height = image.Height();
    // The sink's own exception goes to its caller as it was, not as the recording's text.
    std::exception_ptr sinkFailure;
    RecordAnimation(image, surface, passes, [&](int frame, int pass) {
        picture.Frame = frame;
        picture.Pass = pass;
        picture.DelayMs =
            still ? 0 : FrameDelayUnits(*image.Frames().FrameAt(frame), true) * DelayUnitMs;
        CopyAsRgba(surface, picture.Rgba);
        try {
            return sink(picture);
        } catch (...) {
            sinkFailure = std::current_exception();
            return false;
        }
    });
    if (sinkFailure)
        std::rethrow_exception(sinkFailure);
}

} // namespace gifimage
