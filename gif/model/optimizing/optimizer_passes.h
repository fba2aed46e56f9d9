#pragma once
// The passes of OptimizeImage, in the order it runs them, and what they share: the image, the
// options and the progress counter. Each pass leaves the animation exactly as it was: every
// picture the screen shows, how long it shows it, and how the animation repeats; and so does
// each of its steps, which runs under the document lock (a painter that a progress handler
// starts waits for the step). Progress is told between steps, on the caller's thread, as the
// work goes.

#include <cstdint>
#include <functional>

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

    // One step of a pass, with the document lock held.
    void Locked(const std::function<void()>& step);

    // "Optimizing..." with the share of the work done so far. A handler that raises EAbort
    // from a running notification stops the optimisation once the pass that is running is
    // complete: the image then shows the same animation, with the passes done so far. Until
    // then no further notification is sent.
    void Start();
    void Step(int count = 1) { Counter_ += count; }
    void Report();
    bool Aborted() const { return Aborted_; }
    void End(bool succeeded);

private:
    TGIFDocument& Image_;
    TOptimizeOptions Options_;
    int Counter_ = 0;
    int Total_;
    bool Aborted_ = false;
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
