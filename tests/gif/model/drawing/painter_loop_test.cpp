// Passes and notifications: loop counts, the options that repeat, handlers that choose the next
// frame, empty frames. Each case plays on the virtual clock; endless ones are stopped from
// OnFrameEnd after nine frames.

#include "gif/model/facade/sub_image.h"
#include "host/threads/message_loop.h"
#include "host/threads/wait_state.h"
#include "tests/gif/model/drawing/painter_fixture.h"

namespace paintertest {
namespace {

using namespace gifimage;

class PainterLoops : public PainterTest {
protected:
    // Plays until the painter has finished; answers the frames shown, "R" for each repeat and
    // "E" for the end notification. atFrameEnd runs in OnFrameEnd before the count.
    std::string Play(TGIFImage& image, const std::function<void(TGIFPainter&)>& atFrameEnd = {}) {
        TPainterLog log;
        log.Attach(image);
        int shown = 0;
        log.AtFrameEnd = [&](TGIFPainter& painter) {
            if (atFrameEnd)
                atFrameEnd(painter);
            if (++shown == 9)
                painter.RequestStop();
        };
        TDestination destination(image.Width(), image.Height());
        image.Draw(destination.Canvas(), destination.Rect());
        host::win::WaitOnMainThread([&] { return host::RunningThreadCount() == 0; });
        std::string text;
        for (const std::string& entry : log.Entries) {
            if (entry.rfind("begin ", 0) == 0)
                text += entry.substr(6) + " ";
            else if (entry == "repeat")
                text += "R ";
            else if (entry == "finish")
                text += "E ";
        }
        return text.substr(0, text.size() - 1);
    }
};

// Three frames of one pixel; with loopCount >= 0 a looping extension before frame loopFrame.
Bytes ThreeFrames(int loopCount, int loopFrame = 0) {
    Bytes frames[] = {Frame(0, 0, 1, 1, {1}, 10), Frame(0, 0, 1, 1, {2}, 10),
                      Frame(0, 0, 1, 1, {3}, 10)};
    if (loopCount >= 0)
        frames[loopFrame] = testsupport::Concat({Loop(loopCount), frames[loopFrame]});
    return Animation(1, 1, {frames[0], frames[1], frames[2]});
}

constexpr TGIFPaintOptions kPlain = poAnimate | poDirectPaint;

TEST_F(PainterLoops, LoopCountsAndRepeatOptions) {
    const std::string endless = "0 1 2 R 0 1 2 R 0 1 2";
    struct Case {
        const char* Name;
        int LoopCount; // -1: no looping extension
        int LoopFrame;
        TGIFPaintOptions Options;
        std::string Threaded;
        std::string Synchronous;
    };
    const Case cases[] = {
        {"no extension", -1, 0, poLoop, "0 1 2 E", "0 1 2 E"},
        {"no extension, for ever", -1, 0, poLoop | poLoopForever, endless, endless},
        {"for ever without poLoop", -1, 0, poLoopForever, "0 1 2 E", "0 1 2 E"},
        {"three on the second frame", 3, 1, poLoop, "0 1 2 R 1 2 R 1 2 E", "0 1 2 R 1 2 R 1 2 E"},
        {"three without poLoop", 3, 1, 0, "0 1 2 E", "0 1 2 E"},
        {"zero", 0, 0, poLoop, endless, "0 1 2 E"},
        {"zero, for ever", 0, 0, poLoop | poLoopForever, endless, endless},
        {"one", 1, 0, poLoop, "0 1 2 E", "0 1 2 E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto threaded =
            LoadImage(ThreeFrames(c.LoopCount, c.LoopFrame), kPlain | poThreaded | c.Options);
        EXPECT_EQ(Play(*threaded), c.Threaded);
        auto synchronous = LoadImage(ThreeFrames(c.LoopCount, c.LoopFrame), kPlain | c.Options);
        EXPECT_EQ(Play(*synchronous), c.Synchronous);
    }
}

TEST_F(PainterLoops, NotificationsInOrder) {
    auto image = LoadImage(
        Animation(1, 1, {Loop(2), Frame(0, 0, 1, 1, {1}, 10), Frame(0, 0, 1, 1, {2}, 10)}),
        kPlain | poThreaded | poLoop);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(1, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; });
    EXPECT_EQ(log.Text(), "start, begin 0, end 0, begin 1, end 1, repeat, begin 0, end 0, "
                          "begin 1, end 1, finish");
}

TEST_F(PainterLoops, FrameEndHandlerChoosesTheNextFrame) {
    const Bytes five =
        Animation(1, 1,
                  {Frame(0, 0, 1, 1, {0}), Frame(0, 0, 1, 1, {1}), Frame(0, 0, 1, 1, {2}),
                   Frame(0, 0, 1, 1, {3}), Frame(0, 0, 1, 1, {0})});
    for (const TGIFPaintOptions mode : {poThreaded, TGIFPaintOptions(0)}) {
        SCOPED_TRACE(mode ? "threaded" : "synchronous");
        auto back = LoadImage(five, kPlain | mode);
        EXPECT_EQ(Play(*back,
                       [](TGIFPainter& painter) {
                           if (painter.ActiveFrame() == 2)
                               painter.SetActiveFrame(0);
                       }),
                  "0 1 2 0 1 2 0 1 2");
        auto same = LoadImage(five, kPlain | mode);
        EXPECT_EQ(Play(*same,
                       [](TGIFPainter& painter) { painter.SetActiveFrame(painter.ActiveFrame()); }),
                  "0 1 2 3 4 E");
    }
}

TEST_F(PainterLoops, RestartBeginsTheAnimationAgain) {
    auto image = LoadImage(ThreeFrames(3, 1), kPlain | poThreaded | poLoop);
    bool restarted = false;
    // A restart is no repeat: the loop count and its start frame are read afresh.
    EXPECT_EQ(Play(*image,
                   [&](TGIFPainter& painter) {
                       if (!restarted && painter.ActiveFrame() == 2) {
                           restarted = true;
                           painter.RequestRestart();
                       }
                   }),
              "0 1 2 0 1 2 R 1 2 R 1");
}

TEST_F(PainterLoops, EmptyFrameEndsThePass) {
    // The pass ends at the empty frame 2 and the next starts at the start frame.
    auto image =
        LoadImage(Animation(1, 1,
                            {Loop(2), Frame(0, 0, 1, 1, {1}, 10), Frame(0, 0, 1, 1, {2}, 10),
                             Frame(0, 0, 1, 1, {0}, 10), Frame(0, 0, 1, 1, {3}, 10)}),
                  kPlain | poThreaded | poLoop);
    image->Frames().FrameAt(2)->ResetFrame();
    ASSERT_TRUE(image->Frames().FrameAt(2)->IsEmpty());
    EXPECT_EQ(Play(*image), "0 1 R 0 1 E");
}

TEST_F(PainterLoops, AnimationWhoseFirstFrameIsEmptyEndsInsteadOfSpinning) {
    auto image =
        LoadImage(Animation(1, 1, {Frame(0, 0, 1, 1, {0}, 10), Frame(0, 0, 1, 1, {3}, 10)}),
                  kPlain | poThreaded | poLoop | poLoopForever);
    image->Frames().FrameAt(0)->ResetFrame();
    EXPECT_EQ(Play(*image), "E");
}

TEST_F(PainterLoops, WithoutAnimateOnlyTheFirstFrameIsPainted) {
    auto image = LoadImage(ThreeFrames(3), poDirectPaint | poThreaded | poLoop);
    TGIFPainter* painter = nullptr;
    TDestination destination(1, 1);
    TPainterLog log;
    log.Attach(*image);
    ASSERT_NE(image->StartPainter(&painter, destination.Canvas(), destination.Rect(),
                                  image->PaintOptions()),
              nullptr);
    painter->Launch();
    host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; });
    EXPECT_EQ(log.Text(), "start, begin 0, end 0, finish");
    EXPECT_EQ(painter, nullptr);
    EXPECT_EQ(destination.Picture(), "1");
}

} // namespace
} // namespace paintertest
