// The image's painters: one per destination, started by Draw, kept while the same canvas and
// rectangle are drawn again, stopped and waited for. Everything here runs on the main thread.
//
// Waiting for a threaded painter keeps its main-thread calls flowing: it paints, fires its
// notifications and finishes through them, so a wait that did not run them would never end.
// Only those calls run meanwhile, so no other drawing happens while the main thread waits. A
// quit request ends a wait and stays posted for the program's own loop.

#include "gif/model/document.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"
#include "gif/model/drawing/painter.h"
#include "gif/model/frame.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"
#include "host/threads/loop_timer.h"
#include "host/threads/main_thread.h"
#include "host/threads/message_loop.h"

namespace gifimage {

namespace {

// Takes the painter off the list (held by the caller) and gives it up: it never touches the
// image again and frees itself when its thread ends.
void AbandonPainter(host::TList<TGIFPainter*>& painters, TGIFPainter* painter) {
    painters.Remove(painter);
    painter->Detach();
    painter->Abandon();
}

// A threaded painter can be waited for only from the main thread, which runs its calls, and
// not while one of its own calls is running further up the stack.
bool CanWaitFor(const TGIFPainter& painter) {
    return host::IsMainThread() && !painter.InMainThreadCall();
}

} // namespace

void TImageRendering::DrawAnimated(host::TCanvas& canvas, const host::TRect& rect) {
    // The list's lock is held only to look: the painter's notifications and the wait below run
    // user code, which must not meet a lock held here.
    {
        auto painters = PainterList_.Lock();
        // The painter of this very destination goes on, unless it is stopping: a changed image
        // asked it to, and then it is replaced.
        if (CurrentPainter_ && &CurrentPainter_->TargetCanvas() == &canvas &&
            CurrentPainter_->TargetRect() == rect && !CurrentPainter_->Terminated())
            return;
    }
    StopPainting();
    const bool direct = (Document_.PaintOptions() & poDirectPaint) != 0;
    host::TCanvas* target = &canvas;
    host::TRect targetRect = rect;
    if (!direct) {
        // The off-screen picture starts from what the destination shows.
        PrepareOffscreenBitmap();
        target = &OffscreenBitmap()->Canvas();
        targetRect = target->ClipRect();
        target->CopyRect(targetRect, canvas, rect);
    }
    // A synchronous painter plays to its end in here, and one of its handlers may destroy the
    // image.
    const std::shared_ptr<const bool> alive = Alive_;
    // A screen always gets the delays: a synchronous painter that never waited would never run
    // the program's messages either, and an endless one would hang it.
    StartPainter(&CurrentPainter_, *target, targetRect, Document_.PaintOptions() & ~poNoWait);
    if (!*alive)
        return;
    if (CurrentPainter_)
        CurrentPainter_->Launch();
    // A painter on the message loop has played its first step in here.
    if (direct || !*alive)
        return;
    // The painter's notifications run during the wait, and may destroy or empty the image.
    if (CurrentPainter_ && !host::win::WaitOnMainThread([this, &alive] {
            return !*alive || !CurrentPainter_ || CurrentPainter_->Terminated() ||
                   CurrentPainter_->HasPainted();
        }))
        return;
    if (!*alive)
        return;
    if (host::TBitmap* picture = ImageBitmap())
        TileOrStretch(canvas, rect, *picture);
}

TGIFPainter* TImageRendering::StartPainter(TGIFPainter** slot, host::TCanvas& canvas,
                                           const host::TRect& rect, TGIFPaintOptions options) {
    if (Document_.Empty() || rect.Left >= rect.Right || rect.Top >= rect.Bottom) {
        if (slot)
            *slot = nullptr;
        return nullptr;
    }
    if (Document_.Frames().ItemCount() == 1 || (options & poNoWait) != 0 ||
        !host::HasLoopTimers() || !host::IsMainThread())
        options &= ~poMessageLoop;
    if ((options & poMessageLoop) != 0)
        options &= ~poThreaded;
    if (Document_.Frames().ItemCount() == 1)
        options &= ~(poThreaded | poAnimate);
    auto painter = std::make_unique<TGIFPainter>(slot, &Document_, canvas, rect, options);
    PainterList_.Add(painter.get());
    painter->OnAnimationStart = Document_.OnAnimationStart;
    painter->OnFrameBegin = Document_.OnFrameBegin;
    painter->OnFrameEnd = Document_.OnFrameEnd;
    painter->OnAnimationRepeat = Document_.OnAnimationRepeat;
    painter->OnAnimationEnd = Document_.OnAnimationEnd;
    if ((options & poThreaded) != 0) {
        painter->SetPriority(Document_.PainterPriority());
        return painter.release(); // it frees itself when its thread ends
    }
    if ((options & poMessageLoop) != 0)
        return painter.release(); // its last step frees it

    // Plays to the end here; finishing clears the slot. The image may be gone afterwards.
    painter->Execute();
    return nullptr;
}

void TImageRendering::StopPainting() {
    for (;;) {
        TGIFPainter* painter;
        {
            auto painters = PainterList_.Lock();
            painter = CurrentPainter_;
            if (painter == nullptr)
                break;
            painter->RequestStop();
            // A synchronous painter sees the request at its next step.
            if (!painter->Threaded())
                break;
            if (!CanWaitFor(*painter)) {
                AbandonPainter(*painters, painter);
                break;
            }
        }
        if (!host::win::WaitOnMainThread([this, painter] {
                auto painters = PainterList_.Lock();
                return CurrentPainter_ != painter;
            }))
            return;
    }
    ReleaseOffscreenBitmap();
}

void TImageRendering::StopAllPainters() {
    try {
        for (;;) {
            bool waiting = false;
            {
                auto painters = PainterList_.Lock();
                for (int i = painters->Count() - 1; i >= 0; --i) {
                    TGIFPainter* painter = (*painters)[i];
                    painter->RequestStop();
                    if (!painter->Threaded())
                        continue;
                    if (CanWaitFor(*painter))
                        waiting = true;
                    else
                        AbandonPainter(*painters, painter);
                }
            }
            if (!waiting)
                break;
            const bool ended = host::win::WaitOnMainThread([this] {
                auto painters = PainterList_.Lock();
                for (TGIFPainter* painter : *painters)
                    if (painter->Threaded())
                        return false;
                return true;
            });
            if (!ended) {
                KillThreadedPainters();
                break;
            }
        }
    } catch (...) {
        ReleaseOffscreenBitmap();
        throw;
    }
    ReleaseOffscreenBitmap();
}

void TImageRendering::KillThreadedPainters() {
    auto painters = PainterList_.Lock();
    for (int i = painters->Count() - 1; i >= 0; --i)
        if ((*painters)[i]->Threaded())
            AbandonPainter(*painters, (*painters)[i]);
}

void TImageRendering::DetachPainters() {
    auto painters = PainterList_.Lock();
    while (!painters->IsEmpty()) {
        TGIFPainter* painter = painters->Last();
        painters->Delete(painters->Count() - 1);
        painter->Detach();
        // A synchronous painter, or one on the loop inside its step, is running further up the
        // stack and is freed there; one on the loop that waits for its timer goes now.
        if (painter->Threaded())
            painter->Abandon();
        else if (painter->OnMessageLoop() && !painter->InLoopStep())
            delete painter;
    }
}

} // namespace gifimage
