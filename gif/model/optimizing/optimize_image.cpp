// OptimizeImage: the passes over the frames, each under the document lock.

#include "gif/model/optimizing/optimize_image.h"
#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/document.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "host/core/exceptions.h"

namespace gifimage {

namespace {

// Each step of a pass holds the document lock, so that a painter started meanwhile (by a
// progress handler, say) waits for it; between steps the progress is told. Every step leaves
// the animation as it was, so a painter sees the same pictures whenever it looks. An abort
// asked for during a pass takes effect once the pass is complete.
void RunPasses(TOptimizerRun& run) {
    const auto complete = [&run](void (*pass)(TOptimizerRun&)) {
        pass(run);
        if (run.Aborted())
            throw host::EAbort();
    };
    const int n = run.FrameCount();
    if (run.Has(OptimizeColorMaps))
        complete(SortColorTables);
    if (run.Has(OptimizeCleanup)) {
        complete(DropNeedlessTransparency);
        complete(DropHiddenDisposals);
    } else {
        run.Step(2 * n);
    }
    if (run.Has(OptimizeMerge))
        complete(MergeFrames);
    else
        run.Step(n);
    if (run.Has(OptimizeCrop))
        complete(CropFrames);
    else
        run.Step(n);
    run.Step(run.FrameCount());
    if (run.Has(OptimizeCleanup))
        complete(CleanUpFrames);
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
