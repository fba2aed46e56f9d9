// Prints every picture an animation shows, composed as a viewer sees it, as RGBA: a line per
// picture, then its rows of RRGGBBAA words. No delay is waited for.
#include <cstdio>

#include "gif/model/drawing/frame_sequence.h"
#include "gif/model/facade/image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: compose_frames FILE.gif\n");
        return 2;
    }
    gifimage::TGIFImage image;
    try {
        image.LoadFromFile(argv[1]);
        gifimage::ComposeFrames(
            image, 1, host::clWhite, [](const gifimage::TComposedFrame& picture) {
                std::printf("frame %d, %d ms, %d x %d\n", picture.Frame, picture.DelayMs,
                            picture.Width, picture.Height);
                const std::uint8_t* p = picture.Rgba.data();
                for (int y = 0; y < picture.Height; ++y) {
                    for (int x = 0; x < picture.Width; ++x, p += 4)
                        std::printf(" %02x%02x%02x%02x", p[0], p[1], p[2], p[3]);
                    std::printf("\n");
                }
                return true; // false stops the composing
            });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
