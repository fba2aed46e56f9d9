// The painter on the message loop: played by single-shot timers of a host's loop, it shows,
// times and loops an animation exactly as a threaded painter does, with one timer call per
// frame and no thread; it ends when stopped or when its image goes, also between two timers
// and from inside its own notification, and without loop timers the option is left out.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "gif/base/settings.h"
#include "gif/model/graphic_control_extension.h"
#include "host/threads/loop_timer.h"
#include "host/threads/message_loop.h"
#include "host/threads/wait_state.h"
#include "tests/gif/model/drawing/painter_fixture.h"

namespace paintertest {
namespace {

using namespace gifimage;

// A host's loop with timers on the virtual clock: each pending timer fires at its time, the
// clock moved on to it first.
class TTimerLoop {
public:
    TTimerLoop(host::TVirtualClock& clock) : Clock_(clock) {
        host::SetLoopTimerFactory([this](std::function<void()> due) {
            return std::make_unique<TTimer>(*this, std::move(due));
        });
    }
    ~TTimerLoop() { host::SetLoopTimerFactory({}); }

    // Runs the timers that come due within ms from now; answers how many fired.
    int RunFor(std::int64_t ms) {
        const std::int64_t end = Clock_.Now() + ms;
        int fired = 0;
        while (TTimer* next = NextBefore(end)) {
            Clock_.Advance(next->DueAt - Clock_.Now());
            next->Pending = false;
            ++fired;
            next->Due(); // may destroy the timer
        }
        Clock_.Advance(end - Clock_.Now());
        return fired;
    }
    int Timers() const { return static_cast<int>(Timers_.size()); }

private:
    struct TTimer final : host::TLoopTimer {
        TTimer(TTimerLoop& loop, std::function<void()> due) : Loop(loop), Due(std::move(due)) {
            Loop.Timers_.push_back(this);
        }
        ~TTimer() override { std::erase(Loop.Timers_, this); }
        void Start(std::int32_t delayMs) override {
            Pending = true;
            DueAt = Loop.Clock_.Now() + delayMs;
        }
        void Stop() override { Pending = false; }

        TTimerLoop& Loop;
        std::function<void()> Due;
        bool Pending = false;
        std::int64_t DueAt = 0;
    };

    TTimer* NextBefore(std::int64_t end) const {
        TTimer* next = nullptr;
        for (TTimer* timer : Timers_)
            if (timer->Pending && timer->DueAt <= end && (!next || timer->DueAt < next->DueAt))
                next = timer;
        return next;
    }

    host::TVirtualClock& Clock_;
    std::vector<TTimer*> Timers_;
};

class PainterMessageLoop : public PainterTest {};

constexpr TGIFPaintOptions kOnLoop =
    poMessageLoop | poThreaded | poAnimate | poLoop | poDirectPaint;

// Twice over a restoring frame, with delays of 10, 30 and 5 hundredths.
Bytes LoopingAnimation() {
    return Animation(3, 1,
                     {Loop(2), Frame(0, 0, 3, 1, {1, 1, 1}, 10),
                      Frame(1, 0, 1, 1, {2}, 30, DisposalRestoreBackground),
                      Frame(2, 0, 1, 1, {3}, 5)});
}

struct TPlayed {
    std::vector<std::string> Entries;
    std::vector<std::uint32_t> FrameTimes;
    std::vector<std::string> Pictures;
};

TPlayed Play(TGIFImage& image, const std::function<void(const TPlayed& sofar)>& run) {
    TPlayed played;
    TDestination destination(3, 1);
    TPainterLog log;
    log.Attach(image);
    log.AtFrameEnd = [&](TGIFPainter&) { played.Pictures.push_back(destination.Picture()); };
    image.Draw(destination.Canvas(), destination.Rect());
    run(played);
    played.Entries = log.Entries;
    played.FrameTimes = log.FrameTimes;
    return played;
}

TEST_F(PainterMessageLoop, PlaysAsAThreadedPainterWithOneTimerCallPerFrame) {
    auto threadedImage = LoadImage(LoopingAnimation(), kOnLoop & ~poMessageLoop);
    const std::int64_t threadedStart = Clock.Now();
    const TPlayed threaded = Play(*threadedImage, [&](const TPlayed&) {
        host::win::WaitOnMainThread([&] {
            return threadedImage->PainterList().Lock()->IsEmpty() &&
                   host::RunningThreadCount() == 0;
        });
    });
    ASSERT_EQ(threaded.Pictures.size(), 6u);

    TTimerLoop loop(Clock);
    auto image = LoadImage(LoopingAnimation(), kOnLoop);
    const std::uint32_t shift = static_cast<std::uint32_t>(Clock.Now() - threadedStart);
    int fired = 0;
    const TPlayed onLoop = Play(*image, [&](const TPlayed& sofar) {
        ASSERT_TRUE(image->CurrentPainter());
        EXPECT_TRUE(image->CurrentPainter()->OnMessageLoop());
        EXPECT_FALSE(image->CurrentPainter()->Threaded());
        // The first frame is there when Draw returns.
        EXPECT_EQ(sofar.Pictures.size(), 1u);
        fired = loop.RunFor(60000);
    });
    EXPECT_EQ(onLoop.Entries, threaded.Entries);
    EXPECT_EQ(onLoop.Pictures, threaded.Pictures);
    std::vector<std::uint32_t> times = onLoop.FrameTimes;
    for (std::uint32_t& time : times)
        time -= shift;
    EXPECT_EQ(times, threaded.FrameTimes);
    // One wake-up for each frame after the first; the last frame ends the painter too.
    EXPECT_EQ(fired, 5);
    EXPECT_TRUE(image->PainterList().Lock()->IsEmpty());
    EXPECT_EQ(loop.Timers(), 0);
    EXPECT_EQ(host::RunningThreadCount(), 0);
}

TEST_F(PainterMessageLoop, EndsWhenStoppedOrWhenItsImageGoes) {
    TTimerLoop loop(Clock);
    enum class TEnd { Stop, StopPaused, DestroyBetweenFrames, DestroyInNotification };
    for (const TEnd end :
         {TEnd::Stop, TEnd::StopPaused, TEnd::DestroyBetweenFrames, TEnd::DestroyInNotification}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto image = LoadImage(EndlessAnimation(), kOnLoop);
        if (end == TEnd::StopPaused)
            image->SetPlaybackSpeed(0);
        TPainterLog log;
        log.Attach(*image);
        if (end == TEnd::DestroyInNotification)
            log.AtFrameEnd = [&](TGIFPainter& painter) {
                if (painter.ActiveFrame() == 1)
                    image.reset();
            };
        TDestination destination(2, 1);
        image->Draw(destination.Canvas(), destination.Rect());
        loop.RunFor(1500);
        if (end == TEnd::Stop || end == TEnd::StopPaused) {
            image->StopPainting();
            loop.RunFor(0);
            EXPECT_TRUE(image->PainterList().Lock()->IsEmpty());
        } else if (end == TEnd::DestroyBetweenFrames) {
            image.reset();
        }
        EXPECT_FALSE(image && image->CurrentPainter());
        // Nothing more happens, and nothing is left: the painter and its timer are gone.
        const std::vector<std::string> entries = log.Entries;
        EXPECT_EQ(loop.RunFor(10000), 0);
        EXPECT_EQ(log.Entries, entries);
        EXPECT_EQ(loop.Timers(), 0);
        EXPECT_EQ(entries.back(), end == TEnd::StopPaused ? "end 0" : "end 1");
    }
}

TEST_F(PainterMessageLoop, WithoutLoopTimersTheOptionIsLeftOut) {
    auto image = LoadImage(EndlessAnimation(), kOnLoop);
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    ASSERT_TRUE(image->CurrentPainter());
    EXPECT_TRUE(image->CurrentPainter()->Threaded());
    EXPECT_FALSE(image->CurrentPainter()->OnMessageLoop());
    image->StopPainting();
}

} // namespace
} // namespace paintertest
