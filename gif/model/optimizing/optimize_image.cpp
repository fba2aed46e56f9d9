// OptimizeImage: the passes over the frames, each under the document lock.

#include "gif/model/optimizing/optimize_image.h"
#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/document.h"
#include "gif/model/optimizing/optimizer_passes.h"

namespace gifimage {

namespace {

// Each pass holds the document lock, so that a painter started meanwhile (by a progress
// handler, say) waits for it; between passes the lock is let go and the progress raised
// during the pass is delivered. Every pass leaves the animation as it was, so a painter sees
// the same pictures whenever it looks.
void RunPasses(TOptimizerRun& run) {
    const auto locked = [&run](void (*pass)(TOptimizerRun&)) {
        run.Image().DocumentLock().Run([&] { pass(run); });
    };
    const int n = run.FrameCount();
    if (run.Has(OptimizeColorMaps))
        locked(SortColorTables);
    if (run.Has(OptimizeCleanup)) {
        locked(DropNeedlessTransparency);
        locked(DropHiddenDisposals);
    } else {
        run.Step(2 * n);
    }
    if (run.Has(OptimizeMerge))
        locked(MergeFrames);
    else
        run.Step(n);
    if (run.Has(OptimizeCrop))
        locked(CropFrames);
    else
        run.Step(n);
    run.Step(run.FrameCount());
    if (run.Has(OptimizeCleanup))
        locked(CleanUpFrames);
}

} // namespace

void OptimizeImage(TGIFDocument& image, TOptimizeOptions options,
                   TReductionMethod reductionMethod) {
    if (image.Empty())
        return;
    // Announced outside the lock: waiting for a painter runs its main-thread calls, which take
    // it.
    image.Announce(TDocumentChange::FramesEditing);
    TOptimizerRun run(image, options);
    run.Start();
    try {
        RunPasses(run);
        // Colours are never reduced here; the check only refuses the caller's palette method.
        if (!run.Has(OptimizeCleanup) && run.Has(OptimizeReduceColors) &&
            reductionMethod == reduceCustomPalette)
            RaiseGIFError(messages::sInvalidReduction);
    } catch (...) {
        run.End(false);
        throw;
    }
    run.End(true);
}

} // namespace gifimage
