#include "app/qt_loop_timer.h"

#include <QTimer>
#include <memory>
#include <vector>

namespace lumette {

namespace {

// The main thread's: whether a timer's step is running, and what runs after it.
bool StepRunning = false;
std::vector<std::function<void()>> AfterStep;

// A step started from inside another one (a nested event loop) leaves the actions to the
// outer step.
void RunStep(const std::function<void()>& due) {
    if (StepRunning) {
        due();
        return;
    }
    StepRunning = true;
    due();
    StepRunning = false;
    for (std::function<void()>& action : AfterStep)
        action();
    AfterStep.clear();
}

class TQtLoopTimer final : public host::TLoopTimer {
public:
    explicit TQtLoopTimer(std::function<void()> due) : Timer_(new QTimer) {
        Timer_->setSingleShot(true);
        // A coarse timer may fire 5 % early or late: the frames would not keep their delays.
        Timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(Timer_, &QTimer::timeout, [this, due = std::move(due), alive = Alive_] {
            Firing_ = true;
            RunStep(due); // may destroy this timer
            if (*alive)
                Firing_ = false;
        });
    }

    // A timer destroyed by its own callback leaves its QTimer (which holds the callback that
    // is still running) to the event loop.
    ~TQtLoopTimer() override {
        *Alive_ = false;
        Timer_->stop();
        if (Firing_)
            Timer_->deleteLater();
        else
            delete Timer_;
    }

    void Start(std::int32_t delayMs) override { Timer_->start(delayMs); }
    void Stop() override { Timer_->stop(); }

private:
    QTimer* Timer_;
    std::shared_ptr<bool> Alive_ = std::make_shared<bool>(true);
    bool Firing_ = false;
};

} // namespace

std::unique_ptr<host::TLoopTimer> NewQtLoopTimer(std::function<void()> due) {
    return std::make_unique<TQtLoopTimer>(std::move(due));
}

bool RunAfterLoopStep(std::function<void()> action) {
    if (!StepRunning)
        return false;
    AfterStep.push_back(std::move(action));
    return true;
}

} // namespace lumette
