// Painters on the real clock, under pressure: threaded painters play a long animation as fast as
// they can while the main thread draws the image, copies it, reads its palette, adds frames,
// saves and destroys it, and the progress handler hands its work to the main thread. Run under
// the thread sanitizer, this shows the locking sound; a deadlock fails the run through the
// watchdog. A second test edits frames through the public API while a painter plays them: every
// kind of edit a program can make, none of them inside DocumentLock().

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "gif/model/comment_extension.h"
#include "gif/model/drawing/painter.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/threads/main_thread.h"
#include "host/threads/message_loop.h"
#include "host/threads/synchronize.h"
#include "host/threads/wait_state.h"
#include "tests/gif/model/drawing/painter_fixture.h"
#include "tests/support/corpus.h"

namespace paintertest {
namespace {

using namespace gifimage;
using Clock = std::chrono::steady_clock;

// Ends the test program when the work has not finished in time: a deadlock would otherwise
// hang the run instead of failing it.
class TWatchdog {
public:
    explicit TWatchdog(std::chrono::seconds limit)
        : Thread_([this, limit] {
              std::unique_lock<std::mutex> lock(Mutex_);
              if (!Finished_.wait_for(lock, limit, [this] { return Done_; })) {
                  std::fprintf(stderr, "watchdog: still running after %d s, deadlocked\n",
                               static_cast<int>(limit.count()));
                  std::_Exit(3);
              }
          }) {}
    ~TWatchdog() {
        {
            std::lock_guard<std::mutex> lock(Mutex_);
            Done_ = true;
        }
        Finished_.notify_all();
        Thread_.join();
    }

private:
    std::mutex Mutex_;
    std::condition_variable Finished_;
    bool Done_ = false;
    std::thread Thread_;
};

// A second frame copied from one of the image's own, as a program would add one.
void AddCopiedFrame(TGIFImage& image, int from) {
    auto frame = std::make_unique<TGIFSubImage>(&image);
    frame->Assign(image.Frames().FrameAt(from));
    image.AddFrame(frame.release());
}

TEST(PainterStress, MainThreadWorksOnAnimatingImagesWithoutDeadlockOrRace) {
    host::SetMainThread();
    // Generous: the thread sanitizer slows everything down many times.
    const TWatchdog watchdog(std::chrono::seconds(120));
    const Bytes bytes = testsupport::ReadFileBytes(testsupport::CorpusDir() +
                                                   "/wuffs-testdata/gifplayer-muybridge.gif");
    constexpr TGIFPaintOptions kPlaying = poThreaded | poTransparent | poAnimate | poLoop;
    int progressSeen = 0;
    int changesSeen = 0;
    int offMainThread = 0;
    int cycles = 0;
    TDestination first(472, 298);
    TDestination second(472, 298);
    TGIFImage copy;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < end) {
        // Every other image paints through its off-screen picture, which Draw waits for.
        const TGIFPaintOptions options = kPlaying | (cycles % 2 == 0 ? poDirectPaint : 0);
        auto image = LoadImage(bytes, options);
        auto other = LoadImage(bytes, kPlaying | poDirectPaint);
        for (TGIFImage* each : {image.get(), other.get()}) {
            each->SetPlaybackSpeed(-1); // no waiting at all: frames are built back to back
            each->OnProgress = [&](host::TObject*, host::TProgressStage, std::uint8_t, bool,
                                   const host::TRect&, const std::string&) {
                offMainThread += !host::IsMainThread();
                // The way to reach the main thread from a handler.
                host::Synchronize([&] { ++progressSeen; });
            };
            each->OnChange = [&](host::TObject*) {
                offMainThread += !host::IsMainThread();
                ++changesSeen;
            };
        }
        other->Draw(second.Canvas(), second.Rect());
        for (int step = 0; step < 24 && Clock::now() < end; ++step) {
            // The same destination keeps its painter; another one replaces it.
            TDestination& destination = step % 8 == 7 ? second : first;
            image->Draw(destination.Canvas(), destination.Rect());
            host::win::WaitOnMainThread([] { return false; }, 2);
            EXPECT_NE(image->GetPalette(), 0u);
            if (step % 4 == 1)
                copy.Assign(image.get());
            if (step % 6 == 3)
                AddCopiedFrame(*image, step % image->Frames().ItemCount());
            if (step == 5) {
                host::TMemoryStream saved;
                image->SaveToStream(saved);
            }
        }
        image.reset();
        other.reset();
        ++cycles;
    }
    host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; }, host::win::INFINITE,
                                false);
    EXPECT_GT(cycles, 0);
    EXPECT_GT(progressSeen, 0);
    EXPECT_GT(changesSeen, 0); // every frame added
    EXPECT_EQ(offMainThread, 0);
    EXPECT_GT(copy.Frames().ItemCount(), 0);
}

// Adds a colour to the table, or takes its last one out when it is full.
void EditTable(TGIFColorMap& table, int step) {
    if (table.EntryCount() < 256)
        table.AppendColor(host::TColor(step * 0x030507 & 0xFFFFFF));
    else
        table.RemoveAt(table.EntryCount() - 1);
}

// One edit of a program that edits an animation while it plays: the kind of edit the step
// says, of the frame at index.
void EditFrame(TGIFImage& image, const host::TBitmap& picture, int step, int index) {
    TGIFSubImage& frame = *image.Frames().FrameAt(index);
    switch (step % 12) {
    case 0:
        frame.SetDelay(step % 20);
        frame.SetDisposal(step % 4);
        image.SetLoopCount(index % 3);
        image.FileHeader().SetBackgroundIndex(static_cast<std::uint8_t>(step % 2));
        break;
    case 1:
        frame.SetTransparentIndex(step % 3 == 0 ? -1 : 0);
        frame.MakeControlExtension().SetDelayHundredths(static_cast<std::uint16_t>(step % 9));
        break;
    case 2: // a new size gets new pixels
        frame.SetFrameBounds(frame.FrameLeft(), frame.FrameTop(),
                             std::max(1, frame.FrameWidth() - 1 + step % 3), frame.FrameHeight());
        break;
    case 3:
        frame.EditPixels([](std::uint8_t* pixels) { pixels[0] ^= 1; });
        break;
    case 4:
        frame.Extensions().Append(std::make_unique<TGIFCommentExtension>(&frame));
        break;
    case 5:
        if (frame.Extensions().ItemCount() > 0)
            frame.Extensions().FreeAt(frame.Extensions().ItemCount() - 1);
        break;
    case 6: // a frame without a table of its own gets a copy of the global one
        if (frame.LocalColorMap().EntryCount() == 0)
            frame.LocalColorMap().Assign(&image.GlobalColorMap());
        else
            EditTable(frame.LocalColorMap(), step);
        break;
    case 7:
        EditTable(image.GlobalColorMap(), step);
        break;
    case 8: { // moved and narrowed inside its old place, as a copy would set it
        TImageDescriptor descriptor = frame.Descriptor();
        descriptor.PackedByte ^= idInterlaced;
        if (descriptor.Width > 1) {
            ++descriptor.Left;
            --descriptor.Width;
        }
        frame.SetDescriptor(descriptor);
        frame.SetInterlaced(step % 2 == 0);
        break;
    }
    case 9:
        frame.Assign(image.Frames().FrameAt((index + 1) % image.Frames().ItemCount()));
        break;
    case 10:
        frame.Assign(&picture);
        break;
    default:
        if (image.Frames().ItemCount() > 4)
            image.Frames().FreeAt(image.Frames().ItemCount() - 1);
        AddCopiedFrame(image, index % image.Frames().ItemCount());
        break;
    }
}

TEST(PainterStress, FrameEditsThroughThePublicApiNeverRaceAPlayingPainter) {
    host::SetMainThread();
    const TWatchdog watchdog(std::chrono::seconds(120));
    const Bytes bytes = testsupport::ReadFileBytes(testsupport::CorpusDir() +
                                                   "/wuffs-testdata/gifplayer-muybridge.gif");
    auto image = LoadImage(bytes, poThreaded | poTransparent | poAnimate | poLoop | poDirectPaint);
    image->SetPlaybackSpeed(-1); // frames are built back to back, racing every edit
    int framesShown = 0;
    image->OnFrameBegin = [&](host::TObject*) { ++framesShown; };
    // The frame the painter builds next, once its OnFrameEnd has returned.
    int next = 0;
    image->OnFrameEnd = [&](host::TObject* sender) {
        next = static_cast<TGIFPainter*>(sender)->ActiveFrame() + 1;
    };
    TDestination destination(472, 298);
    host::TBitmap picture; // imported into frames
    picture.SetPixelFormat(host::pf24bit);
    picture.SetWidth(40);
    picture.SetHeight(30);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(3);
    for (int step = 0; Clock::now() < end; ++step) {
        image->Draw(destination.Canvas(), destination.Rect());
        host::win::WaitOnMainThread([] { return false; }, 1);
        // The frame the painter is building, with each kind of edit, then every frame.
        for (int kind = 0; kind < 12; ++kind)
            EditFrame(*image, picture, step + kind, next % image->Frames().ItemCount());
        const int count = image->Frames().ItemCount();
        for (int k = 0; k < count; ++k)
            EditFrame(*image, picture, step, (next + k) % image->Frames().ItemCount());
    }
    image.reset();
    host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; }, host::win::INFINITE,
                                false);
    EXPECT_GT(framesShown, 0);
}

} // namespace
} // namespace paintertest
