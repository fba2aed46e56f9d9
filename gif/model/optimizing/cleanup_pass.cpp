// Pass E: what shows nothing goes: invisible extensions, looping extensions that no painter
// reads, graphic controls that only repeat the defaults, and empty frames at the end.

#include <unordered_set>
#include <vector>

#include "gif/model/comment_extension.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/text_extension.h"
#include "gif/model/unknown_app_extension.h"
#include "gif/model/unknown_extension.h"

namespace gifimage {

namespace {

// The looping extensions of the image, in stream order.
std::vector<const TGIFAppExtNSLoop*> Loops(const TGIFDocument& image) {
    std::vector<const TGIFAppExtNSLoop*> loops;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFExtensionList& extensions = image.Frames().FrameAt(i)->Extensions();
        for (int k = 0; k < extensions.ItemCount(); ++k)
            if (const auto* loop = dynamic_cast<const TGIFAppExtNSLoop*>(extensions.ExtensionAt(k)))
                loops.push_back(loop);
    }
    return loops;
}

// The looping extensions that can go: all of a still picture, which does not loop, and those
// after the first of an animation, which painters never read; but none where they disagree,
// since viewers differ in which one they honour.
std::unordered_set<const TGIFExtension*> NeedlessLoops(const TGIFDocument& image) {
    const std::vector<const TGIFAppExtNSLoop*> loops = Loops(image);
    if (image.Frames().ItemCount() == 1)
        return {loops.begin(), loops.end()};
    for (const TGIFAppExtNSLoop* loop : loops)
        if (loop->LoopCount() != loops.front()->LoopCount())
            return {};
    return {loops.size() > 1 ? loops.begin() + 1 : loops.end(), loops.end()};
}

// The graphic control of a still picture that says what a frame without one means anyway: no
// transparency and no waiting; its time and disposal show nothing. An animation keeps every
// graphic control: viewers read a frame without one in different ways (the delay and disposal
// of the frame before, or no duration at all).
bool IsNeedlessControl(const TGIFGraphicControlExtension& control, int frames) {
    return frames == 1 && !control.TransparentFlag() && !control.WaitForUserInput();
}

// Cleans up frame i of an image of frames frames.
void CleanUpFrame(TOptimizerRun& run, int i, int frames,
                  const std::unordered_set<const TGIFExtension*>& needlessLoops) {
    TGIFDocument& image = run.Image();
    TGIFFrame& frame = *image.Frames().FrameAt(i);
    // A frame's only graphic control, that is: with several, each says something.
    TGIFGraphicControlExtension* control = frame.ControlExtension();
    if (!(control && control == DisposingControl(frame) && IsNeedlessControl(*control, frames)))
        control = nullptr;
    // In one pass over the list: a frame can hold very many extensions.
    frame.Extensions().FreeWhere([&](const TGIFItem& item) {
        const auto& extension = static_cast<const TGIFExtension&>(item);
        return &extension == control || IsInvisibleExtension(extension) ||
               needlessLoops.count(&extension) > 0;
    });
    // A painter ends its pass at an empty frame, so only empty frames after the last
    // picture can go without showing the frames behind them.
    if (frame.IsEmpty() && frame.Extensions().ItemCount() == 0 && i == run.FrameCount() - 1)
        image.Frames().FreeAt(i);
}

} // namespace

bool IsInvisibleExtension(const TGIFExtension& extension) {
    return dynamic_cast<const TGIFCommentExtension*>(&extension) ||
           dynamic_cast<const TGIFTextExtension*>(&extension) ||
           dynamic_cast<const TGIFUnknownAppExtension*>(&extension) ||
           dynamic_cast<const TGIFUnknownExtension*>(&extension);
}

void CleanUpFrames(TOptimizerRun& run) {
    TGIFDocument& image = run.Image();
    const int frames = run.FrameCount();
    std::unordered_set<const TGIFExtension*> needlessLoops;
    run.Locked([&] { needlessLoops = NeedlessLoops(image); });
    for (int i = frames - 1; i >= 0; --i)
        run.Locked([&] { CleanUpFrame(run, i, frames, needlessLoops); });
    run.Report();
}

} // namespace gifimage
