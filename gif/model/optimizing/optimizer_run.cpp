#include "gif/model/optimizing/optimizer_passes.h"

#include "gif/base/messages.h"
#include "gif/model/image.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/sub_image.h"
#include "host/core/mul_div.h"

namespace gifimage {

TOptimizerRun::TOptimizerRun(TGIFImage& image, TOptimizeOptions options)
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

int LoopStartFrame(const TGIFImage& image) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFExtensionList& extensions = image.Frames().FrameAt(i)->Extensions();
        for (int k = 0; k < extensions.ItemCount(); ++k)
            if (dynamic_cast<TGIFAppExtNSLoop*>(extensions.ExtensionAt(k)))
                return i;
    }
    return -1;
}

} // namespace gifimage
