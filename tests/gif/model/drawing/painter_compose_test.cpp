// Composed pictures, pixel by pixel: every row of the disposal table, restoring from the
// snapshot, restoring to the background colour, clearing on every pass, tiling, and the
// destination check. Each picture is the destination as it stands at OnFrameEnd; 'r' is the
// red the destination held before the animation, '0' to '3' the image's four colours, 'w'
// white.

#include <algorithm>
#include <functional>

#include "gif/model/graphic_control_extension.h"
#include "host/graphics/palette.h"
#include "host/threads/message_loop.h"
#include "host/threads/wait_state.h"
#include "tests/gif/model/drawing/painter_fixture.h"

namespace paintertest {
namespace {

using namespace gifimage;

using Pictures = std::vector<std::string>;
using testsupport::Concat;
using testsupport::GraphicControl;
using testsupport::Image;
using testsupport::WithLocalTable;

class PainterCompose : public PainterTest {
protected:
    // Plays image once onto a red destination of width x 1 pixels; answers the pictures.
    std::vector<std::string> Play(TGIFImage& image, int width) {
        TDestination destination(width, 1);
        std::vector<std::string> pictures;
        TPainterLog log;
        log.Attach(image);
        log.AtFrameEnd = [&](TGIFPainter&) { pictures.push_back(destination.Picture()); };
        image.Draw(destination.Canvas(), destination.Rect());
        host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; });
        return pictures;
    }
};

constexpr TGIFPaintOptions kPlay = poAnimate | poDirectPaint;
constexpr int kNone = -1;

TEST_F(PainterCompose, DisposalTable) {
    struct Case {
        const char* Name;
        Bytes Gif;
        TGIFPaintOptions Options;
        Pictures Expected;
    };
    const Case cases[] = {
        {"keep only: straight onto the destination",
         Animation(3, 1, {Frame(0, 0, 3, 1, {1, 1, 1}), Frame(1, 0, 1, 1, {2})}),
         kPlay,
         {"111", "121"}},
        {"keep, restore previous, keep: the second frame goes straight to the destination and "
         "is wiped out by the third",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}),
                    Frame(1, 0, 1, 1, {2}, 0, DisposalRestorePrevious), Frame(2, 0, 1, 1, {3})}),
         kPlay,
         {"111", "121", "113"}},
        {"restore background on an opaque animation fills with the GIF's background colour",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}),
                    Frame(1, 0, 1, 1, {2}, 0, DisposalRestoreBackground), Frame(2, 0, 1, 1, {3})}),
         kPlay,
         {"111", "121", "103"}},
        {"restore background on a transparent animation gives back the destination's own "
         "background",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 0, 1}, 0, DisposalRestoreBackground, 0),
                    Frame(1, 0, 1, 1, {3})}),
         kPlay | poTransparent,
         {"1r1", "r3r"}},
        {"restore previous after restore background is composed on the scratch buffer",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}),
                    Frame(0, 0, 1, 1, {2}, 0, DisposalRestoreBackground),
                    Frame(1, 0, 1, 1, {3}, 0, DisposalRestorePrevious), Frame(2, 0, 1, 1, {2})}),
         kPlay,
         {"111", "211", "031", "012"}},
        {"restore previous after restore previous is composed on the scratch buffer too",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}),
                    Frame(0, 0, 1, 1, {2}, 0, DisposalRestorePrevious),
                    Frame(1, 0, 1, 1, {3}, 0, DisposalRestorePrevious), Frame(2, 0, 1, 1, {2})}),
         kPlay,
         {"111", "211", "131", "112"}},
        {"a transparent frame with a table of its own restores the destination's background: "
         "its entry 0 is white",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}),
                    Concat({GraphicControl(DisposalRestoreBackground << 2 | 1, 0, 1),
                            WithLocalTable(Image(1, 0, 2, 1, {0, 1}), 2)}),
                    Frame(2, 0, 1, 1, {3})}),
         kPlay | poTransparent,
         {"111", "1w1", "1r3"}},
        {"a frame past the screen's edge is cut there and restores only what it covered",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}),
                    Frame(2, 0, 2, 1, {2, 3}, 0, DisposalRestoreBackground),
                    Frame(0, 0, 1, 1, {3})}),
         kPlay,
         {"111", "112", "310"}},
        {"disposals 4 to 7 draw nothing, nor does restore previous after them",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 0, 5),
                    Frame(1, 0, 1, 1, {2}, 0, DisposalRestorePrevious), Frame(2, 0, 1, 1, {3})}),
         kPlay,
         {"rrr", "rrr", "rr3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const TGIFPaintOptions mode : {poThreaded, TGIFPaintOptions(0)}) {
            auto image = LoadImage(c.Gif, c.Options | mode);
            EXPECT_EQ(Play(*image, 3), c.Expected) << (mode ? "threaded" : "synchronous");
        }
    }
}

TEST_F(PainterCompose, ClearOnLoopRestoresTheFirstFrameOfEveryPass) {
    const Bytes gif = Animation(
        3, 1, {Loop(2), Frame(0, 0, 3, 1, {1, 0, 1}, 0, DisposalKeep, 0), Frame(1, 0, 1, 1, {3})});
    const TGIFPaintOptions options = kPlay | poThreaded | poTransparent | poLoop;
    auto cleared = LoadImage(gif, options | poClearOnLoop);
    EXPECT_EQ(Play(*cleared, 3), (Pictures{"1r1", "131", "1r1", "131"}));
    auto kept = LoadImage(gif, options);
    EXPECT_EQ(Play(*kept, 3), (Pictures{"1r1", "131", "131", "131"}));
}

// Frames that share the image's colours are composed in indices until one cannot be: its bitmap
// was built, or it got a palette of its own, while the frames before it played. What they left
// keeps its colours under the last frame's transparent pixels, and a later restore still gives
// back the destination's red.
TEST_F(PainterCompose, AFrameThatNoLongerDrawsWithTheSharedColoursKeepsThePicture) {
    const Bytes gif = Animation(
        3, 1,
        {Frame(0, 0, 3, 1, {1, 1, 1}), Frame(1, 0, 1, 1, {2}, 0, DisposalRestoreBackground),
         Frame(2, 0, 1, 1, {3}), Frame(1, 0, 1, 1, {2}, 0, DisposalRestoreBackground),
         Frame(0, 0, 3, 1, {0, 0, 2}, 0, DisposalKeep, 0)});
    // Index 3 of the new palette shows colour 2.
    const auto paletteWithoutColour3 = [] {
        host::gdi::LOGPALETTE log;
        log.palNumEntries = 4;
        for (int i = 0; i < 4; ++i) {
            const auto level = static_cast<std::uint8_t>(std::min(i, 2));
            log.palPalEntry[i] = {level, level, level, 0};
        }
        return host::gdi::CreatePalette(log);
    };
    struct Case {
        const char* what;
        std::function<void(TGIFSubImage&)> change; // done to the third frame
        Pictures expected;
    };
    const Case cases[] = {
        {"its bitmap built",
         [](TGIFSubImage& frame) { frame.FrameBitmap(); },
         {"111", "121", "1r3", "123", "1r2"}},
        {"a palette of its own",
         [&](TGIFSubImage& frame) { frame.SetFramePalette(paletteWithoutColour3()); },
         {"111", "121", "1r2", "122", "1r2"}},
    };
    for (const Case& c : cases) {
        for (const TGIFPaintOptions mode : {poThreaded, TGIFPaintOptions(0)}) {
            SCOPED_TRACE(testing::Message() << c.what << (mode ? ", threaded" : ""));
            auto image = LoadImage(gif, kPlay | poTransparent | mode);
            TDestination destination(3, 1);
            Pictures pictures;
            TPainterLog log;
            log.Attach(*image);
            log.AtFrameEnd = [&](TGIFPainter& painter) {
                pictures.push_back(destination.Picture());
                if (painter.ActiveFrame() == 1)
                    image->DocumentLock().Run([&] { c.change(*image->Frames().FrameAt(2)); });
            };
            image->Draw(destination.Canvas(), destination.Rect());
            host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; });
            EXPECT_EQ(pictures, c.expected);
        }
    }
}

TEST_F(PainterCompose, TiledFramesRestoreEveryTile) {
    // A logical screen of 2 x 1 tiled over 4 x 1: the second frame stands at x = 1 and 3.
    auto image = LoadImage(
        Animation(2, 1,
                  {Frame(0, 0, 2, 1, {1, 2}), Frame(1, 0, 1, 1, {3}, 0, DisposalRestoreBackground),
                   Frame(0, 0, 1, 1, {3})}),
        kPlay | poThreaded | poTile);
    image->SetBackgroundFillColor(host::clWhite);
    EXPECT_EQ(Play(*image, 4), (Pictures{"1212", "1313", "3w3w"}));
}

TEST_F(PainterCompose, PainterStopsSilentlyWhenItsDestinationIsGone) {
    const Bytes plain = Animation(2, 1, {Frame(0, 0, 2, 1, {1, 1}), Frame(0, 0, 1, 1, {2})});
    const Bytes composed = Animation(
        2, 1, {Frame(0, 0, 2, 1, {1, 1}), Frame(0, 0, 1, 1, {2}, 0, DisposalRestorePrevious)});
    for (const Bytes* gif : {&plain, &composed}) {
        auto image = LoadImage(*gif, kPlay | poThreaded | poCheckCanvas);
        auto destination = std::make_unique<TDestination>(2, 1);
        TPainterLog log;
        log.Attach(*image);
        log.AtFrameEnd = [&](TGIFPainter&) { destination.reset(); };
        image->Draw(destination->Canvas(), destination->Rect());
        host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; });
        EXPECT_EQ(log.Text(), "start, begin 0, end 0, begin 1");
    }
}

} // namespace
} // namespace paintertest
