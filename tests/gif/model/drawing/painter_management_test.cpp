// The image's painters: one per destination, the first frame awaited without poDirectPaint,
// painters stopped when the image changes or goes, also from inside their own notifications,
// given up when they cannot be waited for, and failures reported instead of raised.

#include <functional>
#include <new>
#include <stdexcept>

#include "gif/base/settings.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "host/threads/event.h"
#include "host/threads/message_loop.h"
#include "host/threads/wait_state.h"
#include "tests/gif/model/drawing/painter_fixture.h"

namespace paintertest {
namespace {

using namespace gifimage;

class PainterManagement : public PainterTest {
protected:
    static void WaitForThreads() {
        host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; },
                                    host::win::INFINITE, false);
    }
    static int PainterCount(TGIFImage& image) { return image.PainterList().Lock()->Count(); }
};

constexpr TGIFPaintOptions kThreaded = poThreaded | poAnimate | poLoop | poDirectPaint;

TEST_F(PainterManagement, OnePainterPerCanvasAndRectangle) {
    auto image = LoadImage(EndlessAnimation(), kThreaded);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(3, 1);
    const host::TRect rect = host::Rect(0, 0, 2, 1);
    image->Draw(destination.Canvas(), rect);
    TGIFPainter* first = image->CurrentPainter();
    ASSERT_NE(first, nullptr);
    RunMainThreadFor(1500);
    image->Draw(destination.Canvas(), rect);
    EXPECT_EQ(image->CurrentPainter(), first);
    EXPECT_EQ(PainterCount(*image), 1);

    // One pixel to the right: the first painter is stopped and waited for, a second starts.
    image->Draw(destination.Canvas(), host::Rect(1, 0, 3, 1));
    RunMainThreadFor(10);
    EXPECT_EQ(PainterCount(*image), 1);
    EXPECT_EQ(std::count(log.Entries.begin(), log.Entries.end(), "start"), 2);
    // The first painter had shown frame 1 at x = 0; the second shows frame 0 from x = 1.
    EXPECT_EQ(destination.Picture(), "211");
}

TEST_F(PainterManagement, ChangedImageGetsANewPainterAtTheNextDraw) {
    auto image = LoadImage(EndlessAnimation(), kThreaded);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    // What every change of contents, size or palette does: the painter is asked to stop.
    image->ReleaseOffscreenBitmap();
    ASSERT_TRUE(image->CurrentPainter()->Terminated());
    image->Draw(destination.Canvas(), destination.Rect());
    ASSERT_NE(image->CurrentPainter(), nullptr);
    EXPECT_FALSE(image->CurrentPainter()->Terminated());
    RunMainThreadFor(1300);
    EXPECT_EQ(destination.Picture(), "21");
}

TEST_F(PainterManagement, DrawWithoutDirectPaintShowsTheFirstFrameOnceItIsPainted) {
    auto image = LoadImage(EndlessAnimation(), kThreaded & ~poDirectPaint);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    ASSERT_NE(image->CurrentPainter(), nullptr);
    EXPECT_TRUE(image->CurrentPainter()->HasPainted());
    EXPECT_EQ(destination.Picture(), "11");
    EXPECT_EQ(host::win::timeGetTime(), 0u);
    // Later draws show the off-screen picture as the painter leaves it.
    RunMainThreadFor(1300);
    TDestination second(2, 1);
    image->Draw(second.Canvas(), second.Rect());
    EXPECT_EQ(second.Picture(), "21");
    EXPECT_EQ(std::count(log.Entries.begin(), log.Entries.end(), "start"), 1);
}

TEST_F(PainterManagement, StillsAndEmptyRectanglesGetNoPainter) {
    auto still = LoadImage(Animation(2, 1, {Frame(0, 0, 2, 1, {1, 0}, 0, DisposalKeep, 0)}),
                           kThreaded | poTransparent);
    TDestination destination(2, 1);
    still->Draw(destination.Canvas(), destination.Rect());
    EXPECT_EQ(PainterCount(*still), 0);
    EXPECT_EQ(destination.Picture(), "1r");

    auto animation = LoadImage(EndlessAnimation(), kThreaded);
    TGIFPainter* slot = reinterpret_cast<TGIFPainter*>(&destination);
    EXPECT_EQ(
        animation->StartPainter(&slot, destination.Canvas(), host::Rect(10, 10, 10, 50), kThreaded),
        nullptr);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(PainterCount(*animation), 0);
}

TEST_F(PainterManagement, ImageDestroyedWhileItsThreadedPainterRuns) {
    const int events = host::win::LiveEventCount();
    auto image = LoadImage(EndlessAnimation(), kThreaded);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    RunMainThreadFor(1500);
    image.reset();
    WaitForThreads();
    EXPECT_EQ(host::win::LiveEventCount(), events);
    EXPECT_EQ(log.Entries.back(), "end 1");
}

TEST_F(PainterManagement, ImageDestroyedFromItsOwnPainterNotification) {
    for (const TGIFPaintOptions mode : {poThreaded, TGIFPaintOptions(0)}) {
        SCOPED_TRACE(mode ? "threaded" : "synchronous");
        auto image = LoadImage(EndlessAnimation(), (kThreaded & ~poThreaded) | mode);
        TPainterLog log;
        log.Attach(*image);
        log.AtFrameEnd = [&](TGIFPainter& painter) {
            if (painter.ActiveFrame() == 1)
                image.reset();
        };
        TDestination destination(2, 1);
        // A synchronous painter plays inside Draw, and the image goes on the way.
        image->Draw(destination.Canvas(), destination.Rect());
        host::win::WaitOnMainThread([&] { return !image; });
        WaitForThreads();
        EXPECT_EQ(log.Entries.back(), "end 1");
        EXPECT_EQ(destination.Picture(), "21");
    }
}

TEST_F(PainterManagement, DrawOfAnotherRectangleFromANotificationReplacesThePainter) {
    auto image = LoadImage(EndlessAnimation(), kThreaded);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(3, 1);
    log.AtFrameEnd = [&](TGIFPainter& painter) {
        // The painter whose notification this is cannot be waited for here: it is given up.
        if (painter.TargetRect().Left == 0 && painter.ActiveFrame() == 1)
            image->Draw(destination.Canvas(), host::Rect(1, 0, 3, 1));
    };
    image->Draw(destination.Canvas(), host::Rect(0, 0, 2, 1));
    RunMainThreadFor(3000);
    EXPECT_EQ(PainterCount(*image), 1);
    EXPECT_EQ(image->CurrentPainter()->TargetRect().Left, 1);
    EXPECT_EQ(std::count(log.Entries.begin(), log.Entries.end(), "start"), 2);
}

TEST_F(PainterManagement, KilledPaintersNeverTouchTheImageAgain) {
    auto image = LoadImage(EndlessAnimation(), kThreaded);
    TPainterLog log;
    log.Attach(*image);
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    RunMainThreadFor(1500);
    const std::size_t logged = log.Entries.size();
    image->KillThreadedPainters();
    EXPECT_EQ(PainterCount(*image), 0);
    EXPECT_EQ(image->CurrentPainter(), nullptr);
    image.reset();
    WaitForThreads();
    EXPECT_EQ(log.Entries.size(), logged);
}

TEST_F(PainterManagement, QuitWhileWaitingForPaintersEndsTheWaitAndStaysPosted) {
    auto image = LoadImage(EndlessAnimation(), kThreaded);
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    RunMainThreadFor(100);
    host::win::PostQuitMessage(7);
    image.reset();
    WaitForThreads();
    EXPECT_EQ(host::win::TakeQuitRequest(), 7);
}

TEST_F(PainterManagement, SynchronousPainterEndsOnAQuitRequest) {
    auto image = LoadImage(EndlessAnimation(), kThreaded & ~poThreaded);
    TPainterLog log;
    log.Attach(*image);
    log.AtFrameEnd = [](TGIFPainter&) { host::win::PostQuitMessage(3); };
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    EXPECT_EQ(log.Text(), "start, begin 0, end 0");
    EXPECT_EQ(host::win::TakeQuitRequest(), 3);
    EXPECT_EQ(PainterCount(*image), 0);
}

TEST_F(PainterManagement, DrawFromASynchronousPaintersMessagesReturnsAtOnce) {
    auto image = LoadImage(EndlessAnimation(), kThreaded & ~poThreaded);
    TPainterLog log;
    log.Attach(*image);
    int shown = 0;
    log.AtFrameEnd = [&](TGIFPainter& painter) {
        if (++shown == 3)
            painter.RequestStop();
    };
    TDestination destination(2, 1);
    TDestination other(2, 1);
    host::win::SetProcessMessagesHook([&] { image->Draw(other.Canvas(), other.Rect()); });
    image->Draw(destination.Canvas(), destination.Rect());
    EXPECT_EQ(std::count(log.Entries.begin(), log.Entries.end(), "start"), 1);
    EXPECT_EQ(other.Picture(), "rr");
}

TEST_F(PainterManagement, UnderATightPixelBudgetAFrameKeepsNoBitmapAfterItsPainting) {
    // The endless animation holds 4 pixels; their bitmaps fit a budget of 16, not one of 12.
    // Stretched to twice its size it is drawn through the bitmaps; at its own size it is drawn
    // from its indices and no bitmap is built at all.
    const std::int64_t saved = MaxImagePixels;
    struct TCase {
        std::int64_t Budget;
        int Scale;
        bool Kept;
    };
    for (const TCase& c : {TCase{16, 2, true}, TCase{12, 2, false}, TCase{16, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.Budget << " x" << c.Scale);
        MaxImagePixels = c.Budget;
        auto image = LoadImage(EndlessAnimation(), poAnimate | poDirectPaint);
        std::vector<bool> shownKept;
        TPainterLog log;
        log.Attach(*image);
        log.AtFrameEnd = [&](TGIFPainter& painter) {
            shownKept.push_back(image->Frames().FrameAt(painter.ActiveFrame())->HasFrameBitmap());
        };
        TDestination destination(2 * c.Scale, c.Scale);
        image->Draw(destination.Canvas(), destination.Rect());
        EXPECT_EQ(shownKept, std::vector<bool>(3, c.Kept));
    }
    MaxImagePixels = saved;
}

TEST_F(PainterManagement, FailureEndsThePainterAndIsReportedAsAWarning) {
    // Memory that runs out is told as the platform tells it, not with the runtime's name.
    const std::pair<std::function<void()>, std::string> failures[] = {
        {[] { throw std::runtime_error("frame handler failed"); }, "frame handler failed"},
        {[] { throw std::bad_alloc(); }, "Out of memory"},
    };
    for (const auto& [fail, expected] : failures) {
        for (const TGIFPaintOptions mode : {poThreaded, TGIFPaintOptions(0)}) {
            SCOPED_TRACE(mode ? "threaded" : "synchronous");
            auto image = LoadImage(EndlessAnimation(), (kThreaded & ~poThreaded) | mode);
            std::vector<std::string> warnings;
            image->OnGIFWarning = [&](host::TObject* sender, std::uint8_t,
                                      const std::string& text) {
                EXPECT_NE(dynamic_cast<TGIFPainter*>(sender), nullptr);
                warnings.push_back(text);
            };
            TPainterLog log;
            log.Attach(*image);
            log.AtFrameEnd = [&fail](TGIFPainter& painter) {
                if (painter.ActiveFrame() == 1)
                    fail();
            };
            TDestination destination(2, 1);
            EXPECT_NO_THROW(image->Draw(destination.Canvas(), destination.Rect()));
            WaitForThreads();
            EXPECT_EQ(warnings, std::vector<std::string>{expected});
            EXPECT_EQ(log.Entries.back(), "end 1");
            EXPECT_EQ(PainterCount(*image), 0);
        }
    }
}

} // namespace
} // namespace paintertest
