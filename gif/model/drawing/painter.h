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
// the program responsive by running the main thread's messages while it waits.
//
// Lifetime. The image creates painters (StartPainter), registers them in its PainterList and
// stops them. A painter finishes exactly once (PainterFinished, on the main thread): it leaves
// the list, clears the image's CurrentPainter if that is still itself, and lets go of the
// image. A threaded painter then frees itself as its thread ends; a synchronous one is freed
// by the Draw that ran it. A painter the image cannot wait for (no way to run its main-thread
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
#include "host/core/colors.h"
#include "host/core/gdi_objects.h"
#include "host/core/object.h"
#include "host/core/types.h"
#include "host/threads/thread.h"

namespace host {
class TCanvas;
}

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

    // Starts a threaded painter's thread; nothing for a synchronous one.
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

    // The passes of one (re)start, and the frames of one pass.
    void PlayAnimation();
    void PlayPass(TPassState& state);
    bool Stopping() const { return Terminated() || RestartRequested_; }

    // Reads the image on the playing thread, with its DocumentLock() held, while it is still
    // attached; answers false (and stops the painter) once it is detached. The notifications
    // that the read raised are delivered afterwards.
    bool WithImage(const std::function<void(TGIFDocument&)>& read);
    void DeliverNotifications(TDocumentLock::TNotifications& raised);

    void FrameWait(TPassState& state);
    void WaitThreaded(TPassState& state, int waitMs, bool unlimited);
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

    std::unique_ptr<TFrameComposer> Composer_; // only when some frame restores
    host::gdi::HDC WatchedDC_ = 0;
    host::win::HANDLE WakeEvent_ = 0;
    std::exception_ptr CaughtException_;
    bool InMainThreadCall_ = false; // main thread only
    bool Finished_ = false;         // main thread only
};

} // namespace gifimage
