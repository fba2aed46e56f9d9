// The convenience edits of delay, disposal, transparency and loop count: whatever their order,
// each frame keeps one graphic control and the image one looping extension, and another
// decoder reads the file as the edits said.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "gif/base/gif_exception.h"
#include "gif/model/animation_facts.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "host/core/stream.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/pictures.h"

namespace gifimage {
namespace {

int CountOf(const TGIFFrame& frame, const TGIFExtensionClass& kind) {
    int count = 0;
    for (int k = 0; k < frame.Extensions().ItemCount(); ++k)
        count += &frame.Extensions().ExtensionAt(k)->Class() == &kind;
    return count;
}

int LoopExtensions(const TGIFImage& image) {
    int count = 0;
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        count += CountOf(*image.Frames().FrameAt(i), TGIFAppExtNSLoop::ClassInfo);
    return count;
}

// Two frames of three pixels (two colours, 9 9 0 and 9 9 9), imported from bitmaps; with
// transparent, the second colour is the bitmap's transparent colour, which gives each frame a
// graphic control of its own.
void MakeFrames(TGIFImage& image, bool transparent) {
    image.SetReductionMethod(reduceNone);
    for (int i = 0; i < 2; ++i) {
        auto bitmap = testsupport::TrueColorBitmap(
            3, 1, [](int x, int) { return host::RGB(9, 9, x == 1 ? 9 : 0); });
        bitmap->SetTransparentColor(host::RGB(9, 9, 9));
        bitmap->SetTransparent(transparent);
        image.AddFrame(bitmap.get());
    }
}

// One edit: a letter and its value, applied to frame 1 (d delay, p disposal, t transparent
// index, c transparent colour, - for none) or to the image (l loop count).
void Apply(TGIFImage& image, char what, int value) {
    TGIFSubImage& frame = *image.Frames().FrameAt(1);
    switch (what) {
    case 'd':
        frame.SetDelay(value);
        break;
    case 'p':
        frame.SetDisposal(value);
        break;
    case 't':
        frame.SetTransparentIndex(value);
        break;
    case 'c':
        frame.SetTransparentColor(value < 0 ? host::clNone
                                            : frame.EffectiveColorMap().ColorAt(value));
        break;
    case 'l':
        image.SetLoopCount(value);
        break;
    }
}

struct TEditCase {
    bool Transparent;     // the frames start with a graphic control each
    std::string Edits;    // letter, value; e.g. "d 50 p 2"
    int Delay, Disposal;  // what frame 1 then says
    int TransparentIndex; // -1: none
    int LoopCount;        // -1: no looping extension
};

const TEditCase kCases[] = {
    {false, "d 50", 50, 0, -1, -1},
    {true, "d 50", 50, 0, 1, -1},
    {false, "d 50 p 2 d 20 t 0", 20, 2, 0, -1},
    {true, "t -1 d 7 p 3 p 1", 7, 1, -1, -1},
    {false, "c 1 d 4 c -1 c 0", 4, 0, 0, -1},
    {false, "l 0 d 10 l 3", 10, 0, -1, 3},
    {true, "l 5 l -1 l 2 p 2", 0, 2, 1, 2},
};

TEST(FrameControls, AnySequenceOfEditsLeavesOneExtensionOfEachKind) {
    for (const TEditCase& c : kCases) {
        SCOPED_TRACE(c.Edits + (c.Transparent ? " (transparent)" : ""));
        TGIFImage image;
        MakeFrames(image, c.Transparent);
        std::istringstream edits(c.Edits);
        char what;
        int value;
        while (edits >> what >> value)
            Apply(image, what, value);

        for (int i = 0; i < 2; ++i) {
            const int controls =
                CountOf(*image.Frames().FrameAt(i), TGIFGraphicControlExtension::ClassInfo);
            EXPECT_EQ(controls, i == 1 || c.Transparent ? 1 : 0) << "frame " << i;
        }
        EXPECT_EQ(LoopExtensions(image), c.LoopCount >= 0 ? 1 : 0);
        EXPECT_EQ(image.LoopCount(), c.LoopCount);

        host::TMemoryStream stream;
        image.SaveToStream(stream);
        const testsupport::OracleImage read = testsupport::DecodeWithGiflib(stream.Bytes());
        ASSERT_TRUE(read.Complete);
        ASSERT_EQ(read.Frames.size(), 2u);
        EXPECT_EQ(read.Frames[1].DelayCentiseconds, c.Delay);
        EXPECT_EQ(read.Frames[1].Disposal, c.Disposal);
        EXPECT_EQ(read.Frames[1].TransparentIndex, c.TransparentIndex);
        const std::string first(read.Frames[0].Extensions.begin(), read.Frames[0].Extensions.end());
        EXPECT_EQ(first.find("NETSCAPE2.0") != std::string::npos, c.LoopCount >= 0);

        stream.SetPosition(0);
        TGIFImage again;
        again.LoadFromStream(stream);
        EXPECT_EQ(again.LoopCount(), c.LoopCount);
        EXPECT_EQ(FrameDelayUnits(*again.Frames().FrameAt(1), true),
                  c.Delay == 0 ? DefaultFrameDelay : std::max(c.Delay, MinimumFrameDelay));
    }
}

TEST(FrameControls, ValuesNoFileCanHoldAreRefusedAndChangeNothing) {
    TGIFImage image;
    MakeFrames(image, false);
    TGIFSubImage& frame = *image.Frames().FrameAt(0);
    EXPECT_THROW(frame.SetDelay(65536), GIFException);
    EXPECT_THROW(frame.SetDelay(-1), GIFException);
    EXPECT_THROW(frame.SetDisposal(8), GIFException);
    EXPECT_THROW(frame.SetTransparentIndex(256), GIFException);
    EXPECT_THROW(frame.SetTransparentColor(host::RGB(1, 2, 3)), GIFException);
    EXPECT_THROW(image.SetLoopCount(65536), GIFException);
    EXPECT_EQ(frame.Extensions().ItemCount(), 0);
    EXPECT_EQ(image.LoopCount(), -1);
}

} // namespace
} // namespace gifimage
