#pragma once
// TGIFPainter: plays a multi-frame image onto one destination, a canvas and a rectangle that
// stands for the whole logical screen. It waits each frame's delay, composes the frame with
// what the frames before it left according to their disposal, repeats the animation as the
// looping extension says, and fires five notifications with itself as sender.
//
// A threaded painter (poThreaded) runs Execute on its own thread, which only times the frames,
// waits on its event, reads the frames' extensions and builds frame bitmaps ahead of their
// turn; every drawing operation and every notification runs on the main thread through
// Synchronize. A synchronous painter runs Execute inside the Draw that started it and keeps
// the program responsive by running the main thread's messages while it waits. A painter on the
// message loop (poMessageLoop) plays on the main thread too, but in steps: Launch runs the
// first, and each of the loop's single-shot timers, set to the next frame's time, runs one
// more; it times its frames as a threaded painter does. Its members for the loop live in
// loop_painting.cpp.
//
// Lifetime. The image creates painters (StartPainter), registers them in its PainterList and
// stops them. A painter finishes exactly once (PainterFinished, on the main thread): it leaves
// the list, clears the image's CurrentPainter if that is still itself, and lets go of the
// image. A threaded painter then frees itself as its thread ends; a synchronous one is freed
// by the Draw that ran it, and one on the loop by its last step (or by the image that goes
// while it waits for its timer). A painter the image cannot wait for (no way to run its main-thread
// calls, a quit request while waiting, or a painter whose own notification is running the
// wait) is abandoned: it is detached from the image, stopped, and its thread object gives up
// every main-thread call, so it never touches the image, the canvas or the notifications
// again, and frees itself when its thread ends.
//
// Locks, taken in this order and never while a handler runs: the image's PainterList (main
// thread only: the list and CurrentPainter), the painter's ImageLock_ (its OwnerImage_ and
// OwnerSlot_), the image's DocumentLock() (the frames and their caches). The painter thread
// holds the last two only while it reads the frames or builds a bitmap; what the image
// notifies meanwhile (progress, an announced palette change) is handed to the main thread
// afterwards, like the painter's own notifications.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "gif/base/settings.h"
#include "gif/model/document_lock.h"
#include "gif/model/drawing/frame_pacing.h"
#include "host/core/colors.h"
#include "host/core/gdi_objects.h"
#include "host/core/object.h"
#include "host/core/types.h"
#include "host/threads/loop_timer.h"
#include "host/threads/thread.h"

namespace host {
class TCanvas;
namespace gdi {
class DrawingSurfaceCache;
} // namespace gdi
} // namespace host

namespace gifimage {

class TGIFDocument;
class TGIFFrame;
class TFrameComposer;

class TGIFPainter : public host::TThread {
public:
    // On the main thread. slot (the image's CurrentPainter, or null) is set to this painter
    // and cleared again when it finishes.
    TGIFPainter(TGIFPainter** slot, TGIFDocument* image, host::TCanvas& canvas,
                const host::TRect& rect, TGIFPaintOptions options);
    ~TGIFPainter() override;
    std::string ClassName() const override { return "TGIFPainter"; }

    // Starts a threaded painter's thread, or plays the first step of a painter on the loop
    // (which may finish it, and free it); nothing for a synchronous one.
    void Launch();
    // Asks the painter to stop and cuts its wait short; it does not wait.
    void RequestStop();
    // Plays the animation: on the painter's thread, or called by the image for a synchronous
    // painter.
    void Execute() override;
    // Brings a playing painter back to the first frame of the animation.
    void RequestRestart() { RestartRequested_ = true; }

    TGIFDocument* OwnerImage() const { return OwnerImage_; }
    host::TCanvas& TargetCanvas() const { return TargetCanvas_; }
    const host::TRect& TargetRect() const { return TargetRect_; }
    TGIFPaintOptions PaintOptions() const { return PaintOptions_; }
    bool Threaded() const { return (PaintOptions_ & poThreaded) != 0; }
    bool OnMessageLoop() const { return (PaintOptions_ & poMessageLoop) != 0; }
    // Holds up the Draw that started it until the animation ends; painters on a thread or on
    // the loop give their caller back at once, and so play endless loops and time their frames
    // alike.
    bool Synchronous() const { return !Threaded() && !OnMessageLoop(); }
    int PlaybackSpeed() const { return PlaybackSpeed_; }
    // The frame being shown; -1 before the first and after the last. An OnFrameEnd handler
    // that sets it chooses the next frame.
    int ActiveFrame() const { return ActiveFrame_; }
    void SetActiveFrame(int index) { ActiveFrame_ = index; }
    // A frame has been painted since the animation (re)started.
    bool HasPainted() const { return HasPainted_; }
    // The exception that ended the painter, if one did; the image's OnGIFWarning is told of
    // it when the painter finishes.
    std::exception_ptr CaughtException() const { return CaughtException_; }

    // For the image, on the main thread: a main-thread call of this painter (a notification or
    // a paint) is running further up the stack, so waiting for the painter would wait for
    // ever.
    bool InMainThreadCall() const { return InMainThreadCall_; }
    // For the image, on the main thread: a painter on the loop is running one of its steps
    // further up the stack, which frees it when it finds it stopped.
    bool InLoopStep() const { return InLoopStep_; }
    // For the image, on the main thread: lets go of the image for good. The painter stops at
    // its next step and touches neither the image nor its CurrentPainter again.
    void Detach();

    host::TNotifyEvent OnAnimationStart;
    host::TNotifyEvent OnFrameBegin;
    host::TNotifyEvent OnFrameEnd;
    host::TNotifyEvent OnAnimationRepeat;
    host::TNotifyEvent OnAnimationEnd;

private:
    struct TPassState;
    // Where playing stands between two steps: a (re)start of the animation, a pass, the frame
    // to wait for, the frame whose wait is over, the end of a pass, or the end.
    enum class TStage : std::uint8_t { BeginRun, BeginPass, NextFrame, ShowFrame, EndPass, Done };
    // What the painter waits for before its next frame: only a turn for the others, or the
    // frame's time.
    struct TNextWait {
        bool Yield = false;
        TFrameWait Frame;
    };

    // Plays every step, waiting in between on the playing thread.
    void PlayAnimation();
    // Plays up to the next frame's wait and answers true, or to the end and answers false.
    bool Step(TNextWait& wait);
    void BeginPlaying();
    void BeginRun();
    void BeginPass();
    bool NextFrame(TNextWait& wait);
    void ShowFrame();
    void EndPass();
    bool Stopping() const { return Terminated() || RestartRequested_; }

    // Reads the image on the playing thread, with its DocumentLock() held, while it is still
    // attached; answers false (and stops the painter) once it is detached. The notifications
    // that the read raised are delivered afterwards.
    bool WithImage(const std::function<void(TGIFDocument&)>& read);
    void DeliverNotifications(TDocumentLock::TNotifications& raised);

    // Answers whether the frame waits at all, and sets wait then.
    bool FrameWait(TNextWait& wait);
    void WaitBlocking(const TNextWait& wait);
    void WaitThreaded(int waitMs, bool unlimited);
    void WaitSynchronous(int waitMs);
    void ReadFrameExtensions(TPassState& state);

    // Runs method on the main thread, not at all once the painter is stopped or detached.
    void RunOnMainThread(const std::function<void()>& method);
    void FireEvent(const host::TNotifyEvent& handler);
    void PaintFrameDirect();
    void PaintFrameComposed();
    void DropBitmapWhenTight();
    // The frame at ActiveFrame; null when the index is outside the frames. Main thread.
    TGIFFrame* ShownFrame() const;
    // The frame to paint now, or null; with poCheckCanvas a destination that is gone stops
    // the painter.
    TGIFFrame* FrameToPaint();

    void PainterFinished();
    void ReportCaughtException();

    // The painter on the loop (loop_painting.cpp): one step from its timer, the timer set for
    // the next one, and the end, which frees the painter.
    void LaunchOnLoop();
    void WakeOnLoop();
    void RunLoopStep(bool launching);
    void ScheduleLoopStep(const TNextWait& wait);

    // Guards OwnerImage_ and OwnerSlot_ against Detach while the painter thread reads the
    // image; taken before the image's DocumentLock(). Only the main thread writes them.
    std::mutex ImageLock_;
    TGIFDocument* OwnerImage_;
    TGIFPainter** OwnerSlot_;
    host::TCanvas& TargetCanvas_;
    const host::TRect TargetRect_;
    const TGIFPaintOptions PaintOptions_;
    const int PlaybackSpeed_;
    host::TColor BackgroundColor_;

    // Written by one thread, read by the other.
    std::atomic<int> ActiveFrame_ = -1;
    std::atomic<bool> HasPainted_ = false;
    std::atomic<bool> RestartRequested_ = false;

    // Set on the playing thread, read on the main thread while the playing thread waits for
    // its call.
    std::uint8_t CurrentDisposal_ = 0;
    std::uint8_t PreviousDisposal_ = 0;

    TStage Stage_ = TStage::BeginRun;             // the playing thread's
    std::unique_ptr<TPassState> State_;           // of the current (re)start
    std::unique_ptr<host::TLoopTimer> LoopTimer_; // only on the loop
    bool InLoopStep_ = false;                     // main thread only
    std::unique_ptr<TFrameComposer> Composer_;    // only when some frame restores
    host::gdi::HDC WatchedDC_ = 0;
    // TargetCanvas_'s pixels, and whether WatchedDC_ is still there, without a lookup in the
    // object table for every frame. Main thread only.
    std::unique_ptr<host::gdi::DrawingSurfaceCache> TargetPixels_;
    host::win::HANDLE WakeEvent_ = 0;
    std::exception_ptr CaughtException_;
    bool InMainThreadCall_ = false; // main thread only
    bool Finished_ = false;         // main thread only
};

} // namespace gifimage
