#pragma once
// What the painter tests share: a fixture on the virtual clock with the test thread as the main
// thread, hand-made animations, a destination bitmap that reads back as a string of pixels, and
// a log of the painters' notifications.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gif/model/drawing/painter.h"
#include "gif/model/facade/image.h"
#include "host/graphics/bitmap.h"
#include "host/threads/virtual_clock.h"
#include "tests/support/gif_builder.h"

namespace paintertest {

using testsupport::Bytes;

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    host::TVirtualClock Clock;
};

// The main thread idles for ms of virtual time, running the painters' calls meanwhile.
void RunMainThreadFor(std::uint32_t ms);

using testsupport::Animation;
using testsupport::Frame;
using testsupport::Loop;
// Three frames of 2 x 1 pixels, a second each, looping for ever: the first fills the screen
// with colour 1, the second puts 2 on the left pixel, the third 3 on the right one.
Bytes EndlessAnimation();

std::unique_ptr<gifimage::TGIFImage> LoadImage(const Bytes& bytes,
                                               gifimage::TGIFPaintOptions options);

// A 32-bit bitmap filled with one colour.
class TDestination {
public:
    TDestination(int width, int height, host::TColor fill = kRed);
    host::TCanvas& Canvas() { return Bitmap_.Canvas(); }
    host::TRect Rect() const { return host::Rect(0, 0, Bitmap_.Width(), Bitmap_.Height()); }
    // One character per pixel, rows separated by '|': '0' to '3' for the colours (i, i, i),
    // 'r' for red, 'w' for white, '?' for anything else.
    std::string Picture();

    static constexpr host::TColor kRed = 0x0000FF;

private:
    host::TBitmap Bitmap_;
};

// The notifications of an image's painters, on the main thread, as words: "start", "begin N",
// "end N", "repeat", "finish". FrameTimes holds timeGetTime at each OnFrameBegin.
struct TPainterLog {
    void Attach(gifimage::TGIFImage& image);
    std::string Text() const;

    std::vector<std::string> Entries;
    std::vector<std::uint32_t> FrameTimes;
    // Called at every OnFrameEnd after it is logged (to look at the destination, stop, ...).
    std::function<void(gifimage::TGIFPainter&)> AtFrameEnd;
};

} // namespace paintertest
