// The painter on the main thread's message loop: the steps of its animation run one by one
// from a single-shot timer of the host's loop, set to the next frame's time, so the program
// wakes once per frame and no thread hands the frame over. Everything here runs on the main
// thread.

#include <algorithm>
#include <exception>

#include "gif/model/drawing/painter.h"

namespace gifimage {

// The first frame is shown at once, inside the Draw that started the painter.
void TGIFPainter::LaunchOnLoop() {
    if (!LoopTimer_)
        LoopTimer_ = host::NewLoopTimer([this] { RunLoopStep(false); });
    BeginPlaying();
    RunLoopStep(true);
}

// A stop cuts the wait short: the next step, from the loop, finds the painter stopped and ends
// it; so does a painter never launched. A painter running its step sees the stop there.
void TGIFPainter::WakeOnLoop() {
    if (InLoopStep_)
        return;
    if (!LoopTimer_)
        LoopTimer_ = host::NewLoopTimer([this] { RunLoopStep(false); });
    if (LoopTimer_)
        LoopTimer_->Start(0);
}

// The first frame's wait is only a turn for the others, which the Draw that launches the
// painter does not need: that frame is on the canvas when Draw returns.
void TGIFPainter::RunLoopStep(bool launching) {
    TNextWait wait;
    bool playing = false;
    InLoopStep_ = true;
    try {
        playing = Step(wait);
        if (launching && playing && wait.Yield)
            playing = Step(wait);
    } catch (...) {
        // As on a thread, nothing leaves the painter: it ends, and its finishing tells the image.
        CaughtException_ = std::current_exception();
        Terminate();
    }
    InLoopStep_ = false;
    if (!playing) {
        delete this; // finishes the painter
        return;
    }
    ScheduleLoopStep(wait);
}

// A paused painter (speed 0) waits without a timer, until it is stopped.
void TGIFPainter::ScheduleLoopStep(const TNextWait& wait) {
    if (wait.Yield)
        LoopTimer_->Start(0);
    else if (!wait.Frame.Unlimited)
        LoopTimer_->Start(std::max(wait.Frame.Ms, 0));
}

} // namespace gifimage
