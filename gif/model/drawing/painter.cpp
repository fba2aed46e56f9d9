#include "gif/model/drawing/painter.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"

#include <algorithm>
#include <new>

#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/drawing/frame_composer.h"
#include "gif/model/drawing/frame_pacing.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "host/graphics/canvas.h"
#include "host/graphics/drawing_surface_cache.h"
#include "host/threads/message_loop.h"

namespace gifimage {

namespace {

// The colour that restored areas of an opaque animation get: the image's fill colour, else
// the GIF's own background colour, else the window colour.
host::TColor PainterBackground(TGIFDocument& image) {
    if (image.BackgroundFillColor() != host::clNone)
        return host::ColorToRGB(image.BackgroundFillColor());
    if (image.GlobalColorMap().EntryCount() > 0)
        return image.BackgroundColor();
    return host::ColorToRGB(host::clWindow);
}

// Which of the two restoring disposals some frame of the image asks for; poClearOnLoop asks
// for the background on every pass.
struct TDisposalsInUse {
    bool RestoreBackground = false;
    bool RestorePrevious = false;
};

TDisposalsInUse DisposalsInUse(const TGIFDocument& image, TGIFPaintOptions options) {
    TDisposalsInUse uses;
    uses.RestoreBackground = (options & poClearOnLoop) != 0;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFGraphicControlExtension* control = image.Frames().FrameAt(i)->ControlExtension();
        if (control == nullptr)
            continue;
        uses.RestoreBackground |= control->DisposalMode() == DisposalRestoreBackground;
        uses.RestorePrevious |= control->DisposalMode() == DisposalRestorePrevious;
    }
    return uses;
}

} // namespace

// What one (re)start of the animation keeps from pass to pass.
struct TGIFPainter::TPassState {
    int LoopsLeft = 1;     // passes still to play; -1 for endless
    int StartFrame = 0;    // where the passes after the first begin
    bool LoopSeen = false; // the first looping extension since the (re)start was read
    int PendingDelay = 0;  // units to wait before the next frame
    int FramesShown = 0;   // frames painted in the current pass
    TFramePacing Pacing;
};

TGIFPainter::TGIFPainter(TGIFPainter** slot, TGIFDocument* image, host::TCanvas& canvas,
                         const host::TRect& rect, TGIFPaintOptions options)
    : host::TThread(true), OwnerImage_(image), OwnerSlot_(slot), TargetCanvas_(canvas),
      TargetRect_(rect), PaintOptions_(options), PlaybackSpeed_(image->PlaybackSpeed()),
      BackgroundColor_(PainterBackground(*image)),
      TargetPixels_(std::make_unique<host::gdi::DrawingSurfaceCache>()) {
    SetFreeOnTerminate(true);
    OnTerminate = [this](host::TObject*) { PainterFinished(); };
    const TDisposalsInUse uses = DisposalsInUse(*image, options);
    if (uses.RestoreBackground || uses.RestorePrevious)
        Composer_ = std::make_unique<TFrameComposer>(
            canvas, rect, BackgroundColor_, uses.RestoreBackground && (options & poTransparent),
            TFrameComposer::ComposesInIndices(*image, canvas, rect, options));
    // Only a threaded painter that will wait between frames needs its event.
    if (Threaded() && (options & poAnimate) != 0 && image->Frames().ItemCount() > 1 &&
        PlaybackSpeed_ >= 0)
        WakeEvent_ = host::win::CreateEvent(false, false);
    // Taken here on the main thread, which owns the canvas, rather than on the painter's.
    if ((options & poCheckCanvas) != 0)
        WatchedDC_ = canvas.Handle();
    if (slot)
        *slot = this;
}

TGIFPainter::~TGIFPainter() {
    // A threaded painter finished through OnTerminate; an abandoned one never finishes and
    // only gives back what it owns.
    if (!Threaded())
        PainterFinished();
    Composer_.reset();
    if (WakeEvent_ != 0)
        host::win::CloseHandle(WakeEvent_);
}

void TGIFPainter::Launch() {
    if (Threaded())
        Start();
    else if (OnMessageLoop())
        LaunchOnLoop();
}

void TGIFPainter::RequestStop() {
    Terminate();
    if (OnMessageLoop())
        WakeOnLoop();
    if (!Threaded())
        return;
    if (WakeEvent_ != 0)
        host::win::SetEvent(WakeEvent_);
    // A painter of low priority would end late.
    SetPriority(host::TThreadPriority::tpNormal);
    // A painter never launched still has to run to finish.
    Start();
}

void TGIFPainter::Detach() {
    {
        std::lock_guard<std::mutex> lock(ImageLock_);
        if (OwnerSlot_ && *OwnerSlot_ == this)
            *OwnerSlot_ = nullptr;
        OwnerImage_ = nullptr;
        OwnerSlot_ = nullptr;
    }
    RequestStop();
}

bool TGIFPainter::WithImage(const std::function<void(TGIFDocument&)>& read) {
    TDocumentLock::TNotifications raised;
    std::exception_ptr failure;
    {
        std::lock_guard<std::mutex> lock(ImageLock_);
        if (OwnerImage_ == nullptr) {
            Terminate();
            return false;
        }
        TGIFDocument& image = *OwnerImage_;
        try {
            image.DocumentLock().Run([&] { read(image); }, raised);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    DeliverNotifications(raised);
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

// What the image raised while the painter read it (the progress of a bitmap built ahead, the
// announcement of a modified palette) reaches the main thread, as every notification of a
// painter does, once no lock is held.
void TGIFPainter::DeliverNotifications(TDocumentLock::TNotifications& raised) {
    if (raised.empty())
        return;
    RunOnMainThread([&] {
        for (const std::function<void()>& notify : raised) {
            // A handler before this one may have let the image go.
            if (OwnerImage_ == nullptr)
                return;
            notify();
        }
    });
}

void TGIFPainter::Execute() {
    try {
        PlayAnimation();
    } catch (...) {
        // Nothing may leave the painter's thread: the painter ends, and its finishing tells the
        // image.
        CaughtException_ = std::current_exception();
        Terminate();
    }
}

// Plays the animation as a sequence of steps, each running up to the next frame's wait.
void TGIFPainter::PlayAnimation() {
    BeginPlaying();
    TNextWait wait;
    while (Step(wait))
        WaitBlocking(wait);
}

bool TGIFPainter::Step(TNextWait& wait) {
    for (;;) {
        switch (Stage_) {
        case TStage::BeginRun:
            BeginRun();
            break;
        case TStage::BeginPass:
            BeginPass();
            break;
        case TStage::NextFrame:
            if (NextFrame(wait))
                return true;
            break;
        case TStage::ShowFrame:
            ShowFrame();
            break;
        case TStage::EndPass:
            EndPass();
            break;
        case TStage::Done:
            return false;
        }
    }
}

// The first run counts as a restart.
void TGIFPainter::BeginPlaying() {
    RestartRequested_ = true;
    Stage_ = TStage::BeginRun;
}

// A (re)start of the animation, for as long as restarts are asked for.
void TGIFPainter::BeginRun() {
    if (!RestartRequested_ || Terminated()) {
        ActiveFrame_ = -1;
        FireEvent(OnAnimationEnd);
        Stage_ = TStage::Done;
        return;
    }
    ActiveFrame_ = 0;
    FireEvent(OnAnimationStart);
    HasPainted_ = false;
    RestartRequested_ = false;
    PreviousDisposal_ = DisposalKeep;
    // A painter apart from its caller shows its first frame at once; a synchronous one waits
    // one unit.
    State_ = std::make_unique<TPassState>(TPassState{
        .PendingDelay = Synchronous() ? 1 : 0,
        .Pacing = TFramePacing(PlaybackSpeed_, !Synchronous(), host::win::timeGetTime())});
    Stage_ = TStage::BeginPass;
}

void TGIFPainter::BeginPass() {
    if ((State_->LoopsLeft == 0 && (PaintOptions_ & poLoopForever) == 0) || Stopping()) {
        Stage_ = TStage::BeginRun;
        return;
    }
    ActiveFrame_ = State_->StartFrame;
    if (HasPainted_)
        FireEvent(OnAnimationRepeat);
    State_->FramesShown = 0;
    Stage_ = TStage::NextFrame;
}

// The pass ends after the last frame, at an empty frame, or where a handler chose an index
// outside the frames; otherwise the frame waits its turn. Answers whether there is a wait.
bool TGIFPainter::NextFrame(TNextWait& wait) {
    Stage_ = TStage::EndPass;
    if (Stopping())
        return false;
    bool playable = false;
    if (!WithImage([&](TGIFDocument& image) {
            const int index = ActiveFrame_;
            playable = index >= 0 && index < image.Frames().ItemCount() &&
                       !image.Frames().FrameAt(index)->IsEmpty();
        }))
        return false;
    if (!playable)
        return false;
    Stage_ = TStage::ShowFrame;
    return FrameWait(wait);
}

void TGIFPainter::ShowFrame() {
    Stage_ = TStage::EndPass;
    if (Terminated())
        return;
    FireEvent(OnFrameBegin);
    if (Terminated())
        return;
    ReadFrameExtensions(*State_);
    RunOnMainThread([this] {
        Composer_ ? PaintFrameComposed() : PaintFrameDirect();
        DropBitmapWhenTight();
    });
    PreviousDisposal_ = CurrentDisposal_;
    if (Terminated())
        return;
    ++State_->FramesShown;
    const int shown = ActiveFrame_;
    if (!WithImage([&](TGIFDocument& image) {
            if (shown >= 0 && shown < image.Frames().ItemCount())
                State_->PendingDelay =
                    FrameDelayUnits(*image.Frames().FrameAt(shown), !Synchronous());
        }))
        return;
    FireEvent(OnFrameEnd);
    if (Terminated())
        return;
    if (ActiveFrame_ == shown)
        ActiveFrame_ = shown + 1;
    if ((PaintOptions_ & poAnimate) != 0)
        Stage_ = TStage::NextFrame;
}

void TGIFPainter::EndPass() {
    const bool repeats = (PaintOptions_ & poAnimate) != 0 && (PaintOptions_ & poLoop) != 0;
    if (State_->LoopsLeft > 0)
        --State_->LoopsLeft;
    // A pass that shows nothing (its first frame is empty) would repeat at once, for ever,
    // without a single wait.
    Stage_ = !repeats || State_->FramesShown == 0 ? TStage::BeginRun : TStage::BeginPass;
}

// The looping extension and the disposal are read on the playing thread; the first looping
// extension since the (re)start counts (see animation_facts.h).
void TGIFPainter::ReadFrameExtensions(TPassState& state) {
    CurrentDisposal_ = DisposalKeep;
    WithImage([&](TGIFDocument& image) {
        const int index = ActiveFrame_;
        if (index < 0 || index >= image.Frames().ItemCount())
            return;
        const TGIFFrame& frame = *image.Frames().FrameAt(index);
        if (const TGIFGraphicControlExtension* control = DisposingControl(frame))
            CurrentDisposal_ = control->DisposalMode();
        const TGIFAppExtNSLoop* loop = FrameLoopExtension(frame);
        if (loop == nullptr || state.LoopSeen)
            return;
        state.LoopSeen = true;
        state.LoopsLeft = loop->LoopCount();
        state.StartFrame = index;
        // A count of 0 means for ever, which only a painter apart from its caller may take: a
        // synchronous one would never give its caller back.
        if ((loop->LoopCount() == 0 || (PaintOptions_ & poLoopForever) != 0) && !Synchronous())
            state.LoopsLeft = -1;
    });
}

bool TGIFPainter::FrameWait(TNextWait& wait) {
    // A recording neither waits nor runs the thread's messages: it has no screen to keep alive.
    if ((PaintOptions_ & poNoWait) != 0)
        return false;
    wait = TNextWait{};
    if (State_->PendingDelay <= 0) {
        wait.Yield = true;
        return true;
    }
    // A bitmap not built yet is built now, while the frame waits its turn anyway, unless the
    // frame is drawn from its indices.
    WithImage([this](TGIFDocument& image) {
        const int index = ActiveFrame_;
        if (index >= 0 && index < image.Frames().ItemCount())
            RenderingOf(*image.Frames().FrameAt(index))
                .PrepareToPlay(TargetRect_, (PaintOptions_ & poTile) != 0);
    });
    wait.Frame = State_->Pacing.NextWait(State_->PendingDelay, host::win::timeGetTime());
    return true;
}

void TGIFPainter::WaitBlocking(const TNextWait& wait) {
    if (wait.Yield)
        host::win::Sleep(0);
    else if (Threaded())
        WaitThreaded(wait.Frame.Ms, wait.Frame.Unlimited);
    else
        WaitSynchronous(wait.Frame.Ms);
}

// The painter's thread sleeps on its event: RequestStop cuts the wait short.
void TGIFPainter::WaitThreaded(int waitMs, bool unlimited) {
    if (!unlimited && waitMs <= 0)
        return;
    const host::win::DWORD result = host::win::WaitForSingleObject(
        WakeEvent_, unlimited ? host::win::INFINITE : static_cast<host::win::DWORD>(waitMs));
    if (result == host::win::WAIT_OBJECT_0)
        State_->Pacing.WokenAt(host::win::timeGetTime());
}

// On the main thread, inside Draw: sleeps in slices of at most 100 ms and runs the thread's
// messages after each, so the program stays responsive. A quit request ends the animation; it
// stays posted for the program's own loop.
void TGIFPainter::WaitSynchronous(int waitMs) {
    std::int64_t remaining = std::max(waitMs, 1);
    while (remaining > 0 && !Stopping()) {
        const host::win::DWORD before = host::win::timeGetTime();
        host::win::Sleep(static_cast<host::win::DWORD>(std::min<std::int64_t>(remaining, 100)));
        remaining -= static_cast<host::win::DWORD>(host::win::timeGetTime() - before);
        if (Stopping())
            break;
        host::win::ProcessMessages();
        if (host::win::QuitRequested())
            Terminate();
    }
}

void TGIFPainter::RunOnMainThread(const std::function<void()>& method) {
    if (Terminated())
        return;
    const auto call = [this, &method] {
        // Stopped or let go while the call waited in the queue: nothing more is shown.
        if (Terminated() || OwnerImage_ == nullptr)
            return;
        const bool outer = InMainThreadCall_;
        InMainThreadCall_ = true;
        try {
            method();
        } catch (...) {
            InMainThreadCall_ = outer;
            throw;
        }
        InMainThreadCall_ = outer;
    };
    if (Threaded())
        Synchronize(call);
    else
        call();
}

void TGIFPainter::FireEvent(const host::TNotifyEvent& handler) {
    if (handler)
        RunOnMainThread([this, &handler] { handler(this); });
}

TGIFFrame* TGIFPainter::ShownFrame() const {
    const int index = ActiveFrame_;
    if (OwnerImage_ == nullptr || index < 0 || index >= OwnerImage_->Frames().ItemCount())
        return nullptr;
    return OwnerImage_->Frames().FrameAt(index);
}

TGIFFrame* TGIFPainter::FrameToPaint() {
    // The destination check guards plain animations too: their frames go straight onto it.
    if ((PaintOptions_ & poCheckCanvas) != 0 && !TargetPixels_->IsContext(WatchedDC_)) {
        Terminate();
        return nullptr;
    }
    return ShownFrame();
}

void TGIFPainter::PaintFrameDirect() {
    OwnerImage_->DocumentLock().Run([this] {
        TGIFFrame* frame = FrameToPaint();
        if (frame == nullptr)
            return;
        RenderingOf(*frame).PlayFrame(TargetCanvas_, TargetPixels_->Of(TargetCanvas_.Handle()),
                                      TargetRect_, (PaintOptions_ & poTransparent) != 0,
                                      (PaintOptions_ & poTile) != 0);
        HasPainted_ = true;
    });
}

void TGIFPainter::PaintFrameComposed() {
    OwnerImage_->DocumentLock().Run([this] {
        TGIFFrame* frame = FrameToPaint();
        if (frame == nullptr)
            return;
        const bool clearFirst = (PaintOptions_ & poClearOnLoop) != 0 && ActiveFrame_ == 0;
        Composer_->PaintFrame(*frame, CurrentDisposal_, PreviousDisposal_, clearFirst,
                              PaintOptions_);
        HasPainted_ = true;
    });
}

// An image whose frame bitmaps together would not fit the pixel budget keeps none of them
// after its painting: the next pass builds them again instead of holding gigabytes.
void TGIFPainter::DropBitmapWhenTight() {
    if (OwnerImage_->FrameBitmapsFitBudget())
        return;
    OwnerImage_->DocumentLock().Run([this] {
        if (TGIFFrame* frame = ShownFrame())
            RenderingOf(*frame).ReleaseFrameBitmap();
    });
}

// On the main thread, once: through OnTerminate for a threaded painter, from the destructor
// for a synchronous one.
void TGIFPainter::PainterFinished() {
    if (Finished_)
        return;
    Finished_ = true;
    ReportCaughtException();
    if (TGIFDocument* image = OwnerImage_) {
        auto painters = RenderingOf(*image).PainterList().Lock();
        painters->Remove(this);
        std::lock_guard<std::mutex> lock(ImageLock_);
        if (OwnerSlot_ && *OwnerSlot_ == this)
            *OwnerSlot_ = nullptr;
        OwnerImage_ = nullptr;
        OwnerSlot_ = nullptr;
    }
    Composer_.reset();
    if (WakeEvent_ != 0) {
        host::win::CloseHandle(WakeEvent_);
        WakeEvent_ = 0;
    }
}

// A painter that failed says why through the image's warnings: it has no caller of its own
// to raise to. A cancelled painting (EAbort) is no failure; memory that ran out is told with
// the platform's words, not the runtime's.
void TGIFPainter::ReportCaughtException() {
    if (!CaughtException_ || OwnerImage_ == nullptr)
        return;
    std::string message;
    try {
        std::rethrow_exception(CaughtException_);
    } catch (const host::EAbort&) {
        return;
    } catch (const std::bad_alloc&) {
        message = host::EOutOfMemory().Message();
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        return;
    }
    try {
        OwnerImage_->ReportWarning(this, 1, message);
    } catch (...) {
        // A warning handler that raises must not keep the painter from finishing.
    }
}

} // namespace gifimage
