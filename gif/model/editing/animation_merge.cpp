#include "gif/model/editing/animation_merge.h"

#include <algorithm>

#include "gif/model/copying/frame_copy.h"
#include "gif/model/copying/image_copy.h"
#include "gif/model/document.h"
#include "gif/model/editing/frame_selection.h"

namespace gifimage {

namespace {

bool SameColors(const TGIFColorMap& a, const TGIFColorMap& b) {
    return a.EntryCount() == b.EntryCount() &&
           std::equal(a.Entries(), a.Entries() + a.EntryCount(), b.Entries());
}

} // namespace

void AppendAnimation(TGIFDocument& document, const TGIFDocument& source) {
    document.SetScreenWidth(std::max(document.ScreenWidth(), source.ScreenWidth()));
    document.SetScreenHeight(std::max(document.ScreenHeight(), source.ScreenHeight()));
    const bool sharedTable = SameColors(document.GlobalColorMap(), source.GlobalColorMap());
    for (int i = 0; i < source.Frames().ItemCount(); ++i) {
        const TGIFFrame& from = *source.Frames().FrameAt(i);
        if (from.IsEmpty())
            continue;
        std::unique_ptr<TGIFFrame> frame = static_cast<TFrameOwner&>(document).NewFrame();
        CopyFrame(*frame, from);
        if (from.LocalColorMap().EntryCount() == 0 && !sharedTable)
            frame->LocalColorMap().Assign(&source.GlobalColorMap());
        DropLoopExtensions(*frame);
        document.AppendFrame(std::move(frame));
    }
}

std::unique_ptr<TGIFDocument> SingleFrameAnimation(const TGIFDocument& source, int index) {
    std::unique_ptr<TGIFDocument> single = source.NewDocument();
    CopyImage(*single, source);
    SelectFrames(*single, {index});
    return single;
}

} // namespace gifimage
