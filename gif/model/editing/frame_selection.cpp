#include "gif/model/editing/frame_selection.h"

#include <algorithm>
#include <memory>
#include <string>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/copying/frame_copy.h"
#include "gif/model/document.h"
#include "gif/model/ns_loop_extension.h"

namespace gifimage {

namespace {

std::vector<TGIFFrame*> Pictures(const TGIFDocument& document) {
    std::vector<TGIFFrame*> pictures;
    for (int i = 0; i < document.Frames().ItemCount(); ++i)
        if (!document.Frames().FrameAt(i)->IsEmpty())
            pictures.push_back(document.Frames().FrameAt(i));
    return pictures;
}

void CheckIndices(const std::vector<int>& indices, int count) {
    for (const int index : indices)
        if (index < 0 || index >= count)
            RaiseGIFError(std::string(messages::sNoSuchFrame) + ": " + std::to_string(index) +
                          (count == 0 ? std::string(" (the file has no frame)")
                                      : " (frames 0 to " + std::to_string(count - 1) + ")"));
}

} // namespace

int PictureCount(const TGIFDocument& document) {
    return static_cast<int>(Pictures(document).size());
}

TGIFFrame& PictureAt(const TGIFDocument& document, int index) {
    const std::vector<TGIFFrame*> pictures = Pictures(document);
    CheckIndices({index}, static_cast<int>(pictures.size()));
    return *pictures[static_cast<std::size_t>(index)];
}

void DropLoopExtensions(TGIFFrame& frame) {
    frame.Extensions().FreeWhere([](const TGIFItem& item) {
        return dynamic_cast<const TGIFAppExtNSLoop*>(&item) != nullptr;
    });
}

void SelectFrames(TGIFDocument& document, const std::vector<int>& indices) {
    const std::vector<TGIFFrame*> pictures = Pictures(document);
    CheckIndices(indices, static_cast<int>(pictures.size()));
    if (indices.empty())
        RaiseGIFError(messages::sNoFrameLeft);
    const int loop = document.LoopCount();
    TGIFFrameList& frames = document.Frames();
    // The frames leave the list first, so that each chosen one can be put back in its new place;
    // a frame chosen a second time is copied from the one already placed.
    std::vector<std::unique_ptr<TGIFItem>> taken(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i)
        taken[i] = frames.Extract(pictures[i]);
    std::vector<TGIFFrame*> placed(pictures.size(), nullptr);
    int position = 0;
    for (const int index : indices) {
        std::unique_ptr<TGIFItem> item = std::move(taken[static_cast<std::size_t>(index)]);
        if (!item) {
            std::unique_ptr<TGIFFrame> copy = static_cast<TFrameOwner&>(document).NewFrame();
            CopyFrame(*copy, *placed[static_cast<std::size_t>(index)]);
            item = std::move(copy);
        } else {
            placed[static_cast<std::size_t>(index)] = static_cast<TGIFFrame*>(item.get());
        }
        DropLoopExtensions(static_cast<TGIFFrame&>(*item));
        frames.Insert(position++, std::move(item));
    }
    // Frames not chosen go with the vector.
    document.SetLoopCount(loop);
    document.Changed(&document);
}

void DeleteFrames(TGIFDocument& document, const std::vector<int>& indices) {
    const int count = PictureCount(document);
    CheckIndices(indices, count);
    std::vector<int> kept;
    for (int i = 0; i < count; ++i)
        if (std::find(indices.begin(), indices.end(), i) == indices.end())
            kept.push_back(i);
    SelectFrames(document, kept);
}

} // namespace gifimage
