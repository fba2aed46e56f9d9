#pragma once
// The passes of OptimizeImage, in the order it runs them, and what they share: the image, the
// options and the progress counter. Each pass leaves the animation exactly as it was: every
// picture the screen shows, how long it shows it, and how the animation repeats.

#include <cstdint>

#include "gif/model/optimizing/optimize_options.h"

namespace gifimage {

class TGIFExtension;
class TGIFDocument;

class TOptimizerRun {
public:
    TOptimizerRun(TGIFDocument& image, TOptimizeOptions options);

    TGIFDocument& Image() const { return Image_; }
    bool Has(TOptimizeOptions option) const { return (Options_ & option) != 0; }
    TOptimizeOptions Options() const { return Options_; }
    int FrameCount() const;

    // "Optimizing..." with the share of the work done so far.
    void Start();
    void Step(int count = 1) { Counter_ += count; }
    void Report();
    void End(bool succeeded);

private:
    TGIFDocument& Image_;
    TOptimizeOptions Options_;
    int Counter_ = 0;
    int Total_;
};

// The frame holding the first looping extension, or -1. The painter reads that one: the
// repetitions start at its frame.
int LoopStartFrame(const TGIFDocument& image);

// Whether the extension changes nothing a viewer sees: comments, plain text (which painters
// do not draw), application data other than looping, and blocks of unknown kinds.
bool IsInvisibleExtension(const TGIFExtension& extension);

// The global and every local table sorted by use, unused colours dropped.
void SortColorTables(TOptimizerRun& run);
// Transparency that no pixel uses, and disposals whose effect the next frame covers.
void DropNeedlessTransparency(TOptimizerRun& run);
void DropHiddenDisposals(TOptimizerRun& run);
// Pixels that repeat the screen become transparent.
void MergeFrames(TOptimizerRun& run);
// Transparent borders cropped; frames that show nothing deleted, their time given to the
// frame before.
void CropFrames(TOptimizerRun& run);
// Extensions that show nothing, needless graphic controls and trailing empty frames.
void CleanUpFrames(TOptimizerRun& run);

} // namespace gifimage
