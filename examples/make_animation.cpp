// Makes a looping animation of three true-colour pictures, each reduced to a palette of 16
// colours with Floyd-Steinberg dithering, shown half a second each.
#include <cstdio>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/graphics/bitmap.h"

namespace {

// A 64 x 64 picture: a colour ramp with a light square whose place depends on step.
void DrawPicture(host::TBitmap& picture, int step) {
    picture.SetPixelFormat(host::pf24bit);
    picture.SetSize(64, 64);
    for (int y = 0; y < 64; ++y) {
        std::uint8_t* row = picture.ScanLine(y); // blue, green, red
        for (int x = 0; x < 64; ++x) {
            const bool square = x >= 8 + 16 * step && x < 24 + 16 * step && y >= 24 && y < 40;
            row[3 * x + 0] = square ? 230 : static_cast<std::uint8_t>(4 * y);
            row[3 * x + 1] = square ? 240 : static_cast<std::uint8_t>(2 * (x + y));
            row[3 * x + 2] = square ? 250 : static_cast<std::uint8_t>(4 * x);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_animation OUT.gif\n");
        return 2;
    }
    gifimage::TGIFImage image;
    // How AddFrame brings a true-colour picture down to a palette.
    image.SetReductionMethod(gifimage::reduceRefined);
    image.SetReductionBitCount(4); // 2^4 colours
    image.SetDitherMethod(gifimage::ditherFloydSteinberg);
    try {
        for (int step = 0; step < 3; ++step) {
            host::TBitmap picture;
            DrawPicture(picture, step);
            const int index = image.AddFrame(&picture);  // imports a copy
            image.Frames().FrameAt(index)->SetDelay(50); // hundredths of a second
        }
        image.SetLoopCount(0); // 0 repeats for ever
        image.SaveToFile(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    std::printf("%s: %d frames of %d x %d\n", argv[1], image.Frames().ItemCount(), image.Width(),
                image.Height());
    return 0;
}
