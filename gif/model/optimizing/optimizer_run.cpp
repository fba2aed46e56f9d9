#include "gif/model/optimizing/optimizer_passes.h"

#include "gif/base/messages.h"
#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "host/core/exceptions.h"
#include "host/core/mul_div.h"

namespace gifimage {

TOptimizerRun::TOptimizerRun(TGIFDocument& image, TOptimizeOptions options)
    : Image_(image), Options_(options), Total_(6 * image.Frames().ItemCount()) {}

int TOptimizerRun::FrameCount() const {
    return Image_.Frames().ItemCount();
}

void TOptimizerRun::Start() {
    Image_.Progress(&Image_, host::TProgressStage::psStarting, 0, false, host::TRect{},
                    messages::sProgressOptimizing);
}

void TOptimizerRun::Locked(const std::function<void()>& step) {
    Image_.DocumentLock().Run(step);
}

void TOptimizerRun::Report() {
    if (Aborted_)
        return;
    const int percent = std::clamp(host::win::MulDiv(Counter_, 100, Total_), 0, 100);
    try {
        Image_.Progress(&Image_, host::TProgressStage::psRunning,
                        static_cast<std::uint8_t>(percent), false, host::TRect{},
                        messages::sProgressOptimizing);
    } catch (const host::EAbort&) {
        Aborted_ = true;
    }
}

void TOptimizerRun::End(bool succeeded) {
    Image_.Progress(&Image_, host::TProgressStage::psEnding, succeeded ? 100 : 0, false,
                    host::TRect{}, messages::sProgressOptimizing);
}

int LoopStartFrame(const TGIFDocument& image) {
    return LoopInForce(image).FrameIndex;
}

} // namespace gifimage
