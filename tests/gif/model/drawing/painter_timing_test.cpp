// Frame timing on the virtual clock: the delay rules, playback speed, the first frame, the
// overrun correction and the event that cuts a wait short.

#include "gif/model/drawing/frame_pacing.h"
#include "host/threads/clock.h"
#include "host/threads/event.h"
#include "host/threads/message_loop.h"
#include "host/threads/wait_state.h"
#include "tests/gif/model/drawing/painter_fixture.h"

namespace paintertest {
namespace {

using namespace gifimage;

class PainterTiming : public PainterTest {
protected:
    // Two frames of 2 x 1 pixels, both with the given delay.
    static Bytes TwoFrames(int delay) {
        return Animation(2, 1,
                         {Frame(0, 0, 2, 1, {1, 1}, delay), Frame(0, 0, 2, 1, {2, 2}, delay)});
    }

    // Plays image with a threaded painter onto a fresh destination until the painter is done.
    void PlayThreaded(TGIFImage& image) {
        TDestination destination(image.Width(), image.Height());
        image.Draw(destination.Canvas(), destination.Rect());
        host::win::WaitOnMainThread([&] {
            return image.PainterList().Lock()->IsEmpty() && host::RunningThreadCount() == 0;
        });
    }

    // The limits of the painter thread's event waits, in order.
    std::vector<std::int64_t> EventWaitLimits() const {
        std::vector<std::int64_t> limits;
        for (const host::TWaitRecord& wait : Clock.Waits(host::TWaitKind::Event))
            limits.push_back(wait.Timeout);
        return limits;
    }
};

constexpr TGIFPaintOptions kThreaded = poThreaded | poAnimate | poDirectPaint;
constexpr TGIFPaintOptions kSynchronous = poAnimate | poDirectPaint;

TEST_F(PainterTiming, DelaysAreTwelveMillisecondsPerUnitWithinTheLimits) {
    struct Case {
        int Delay;
        int Speed;
        std::int64_t WaitMs;
    };
    const Case cases[] = {
        {0, 100, 120}, {1, 100, 36}, {2, 100, 36}, {3, 100, 36},   {50, 100, 600},
        {0, 200, 60},  {1, 200, 18}, {3, 200, 18}, {50, 200, 300}, {5000, 100, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.Delay) + " at " + std::to_string(c.Speed) + "%");
        host::TVirtualClock clock;
        host::SetClock(&clock);
        auto image = LoadImage(TwoFrames(c.Delay), kThreaded);
        image->SetPlaybackSpeed(c.Speed);
        TPainterLog log;
        log.Attach(*image);
        PlayThreaded(*image);
        // The first frame at once, the second after the first frame's delay.
        EXPECT_EQ(log.FrameTimes, (std::vector<std::uint32_t>{0, std::uint32_t(c.WaitMs)}));
        ASSERT_EQ(clock.Waits(host::TWaitKind::Event).size(), 1u);
        EXPECT_EQ(clock.Waits(host::TWaitKind::Event)[0].Timeout, c.WaitMs);
        host::SetClock(&Clock);
    }
}

TEST_F(PainterTiming, SynchronousPainterWaitsOneUnitFirstAndAtMostAThousandUnits) {
    auto image = LoadImage(TwoFrames(5000), kSynchronous);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    EXPECT_EQ(log.FrameTimes, (std::vector<std::uint32_t>{12, 12 + 12000}));
    // It sleeps in slices of at most 100 ms, running the program's messages after each.
    for (const host::TWaitRecord& sleep : Clock.Waits(host::TWaitKind::Sleep))
        EXPECT_LE(sleep.Timeout, 100);
}

TEST_F(PainterTiming, HalfOfEachOverrunIsTakenOffTheNextWait) {
    auto image = LoadImage(Animation(2, 1,
                                     {Frame(0, 0, 2, 1, {1, 1}, 10), Frame(0, 0, 2, 1, {2, 2}, 10),
                                      Frame(0, 0, 2, 1, {3, 3}, 10)}),
                           kThreaded);
    TPainterLog log;
    log.Attach(*image);
    // Every frame takes 40 ms of the main thread after it is shown.
    log.AtFrameEnd = [](TGIFPainter&) { host::win::Sleep(40); };
    PlayThreaded(*image);
    // 120 planned, 40 over: 100 each time.
    EXPECT_EQ(EventWaitLimits(), (std::vector<std::int64_t>{100, 100}));
    EXPECT_EQ(log.FrameTimes, (std::vector<std::uint32_t>{0, 140, 280}));
}

TEST_F(PainterTiming, PausedPainterHoldsItsFrameUntilStopped) {
    auto image = LoadImage(TwoFrames(10), kThreaded);
    image->SetPlaybackSpeed(0);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    RunMainThreadFor(5000);
    image->StopPainting();
    EXPECT_EQ(log.Text(), "start, begin 0, end 0");
    const auto waits = Clock.Waits(host::TWaitKind::Event);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].Timeout, host::kNoTimeout);
    EXPECT_EQ(waits[0].Elapsed, 5000);
    EXPECT_TRUE(waits[0].Signalled);
}

TEST_F(PainterTiming, StopCutsALongWaitShortAndSkipsTheEndNotification) {
    auto image = LoadImage(TwoFrames(5000), kThreaded);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    RunMainThreadFor(1000);
    image->StopPainting();
    const auto waits = Clock.Waits(host::TWaitKind::Event);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].Timeout, 60000);
    EXPECT_EQ(waits[0].Elapsed, 1000);
    EXPECT_EQ(log.Text(), "start, begin 0, end 0");
    EXPECT_TRUE(image->PainterList().Lock()->IsEmpty());
    EXPECT_EQ(image->CurrentPainter(), nullptr);
}

TEST_F(PainterTiming, NegativeSpeedNeverWaits) {
    auto image = LoadImage(TwoFrames(50), kThreaded);
    image->SetPlaybackSpeed(-1);
    TPainterLog log;
    log.Attach(*image);
    PlayThreaded(*image);
    EXPECT_EQ(log.FrameTimes, (std::vector<std::uint32_t>{0, 0}));
    EXPECT_TRUE(Clock.Waits(host::TWaitKind::Event).empty());
    EXPECT_EQ(log.Entries.back(), "finish");
}

TEST_F(PainterTiming, WaitsAcrossTheWrapOfTheMillisecondCounter) {
    host::TVirtualClock nearWrap(0xFFFFFFFFLL - 50);
    host::SetClock(&nearWrap);
    auto image = LoadImage(Animation(2, 1,
                                     {Frame(0, 0, 2, 1, {1, 1}, 10), Frame(0, 0, 2, 1, {2, 2}, 10),
                                      Frame(0, 0, 2, 1, {3, 3}, 10)}),
                           kThreaded);
    PlayThreaded(*image);
    const auto waits = nearWrap.Waits(host::TWaitKind::Event);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].Timeout, 120);
    EXPECT_EQ(waits[1].Timeout, 120);
    host::SetClock(&Clock);
}

} // namespace
} // namespace paintertest
