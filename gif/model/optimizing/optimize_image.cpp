// TGIFImage::OptimizeImage: the passes over the frames, under the painters' lock.

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/image.h"
#include "gif/model/optimizing/optimizer_passes.h"

namespace gifimage {

namespace {

void RunPasses(TOptimizerRun& run) {
    const int n = run.FrameCount();
    if (run.Has(OptimizeColorMaps))
        SortColorTables(run);
    if (run.Has(OptimizeCleanup)) {
        DropNeedlessTransparency(run);
        DropHiddenDisposals(run);
    } else {
        run.Step(2 * n);
    }
    if (run.Has(OptimizeMerge))
        MergeFrames(run);
    else
        run.Step(n);
    if (run.Has(OptimizeCrop))
        CropFrames(run);
    else
        run.Step(n);
    run.Step(run.FrameCount());
    if (run.Has(OptimizeCleanup))
        CleanUpFrames(run);
}

} // namespace

void TGIFImage::OptimizeImage(TOptimizeOptions options, TReductionMethod reductionMethod,
                              TDitherMethod, int) {
    if (GetEmpty())
        return;
    StopAllPainters();
    // Held to the end: no painter may start while frames change and go.
    const auto painters = PainterList_.Lock();
    TOptimizerRun run(*this, options);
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
