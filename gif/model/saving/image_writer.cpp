// Saving a document, block by block.

#include "gif/model/saving/image_writer.h"
#include "gif/base/messages.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/saving/encode_ahead.h"
#include "gif/model/saving/pixel_encoding.h"
#include "gif/model/trailer.h"
#include "host/core/mul_div.h"

namespace gifimage {

void SaveImage(TGIFDocument& image, host::TStream& stream) {
    const host::TRect none{};
    const auto progress = [&](host::TProgressStage stage, int percent, bool redraw) {
        image.Progress(&image, stage, static_cast<std::uint8_t>(percent), redraw, none,
                       messages::sProgressSaving);
    };
    progress(host::TProgressStage::psStarting, 0, false);
    try {
        // An image without frames needs no version: the header refuses it before it writes.
        image.FileHeader().SaveToStream(stream);
        SaveFrames(image.Frames(), stream);
        TGIFTrailer(&image, &image).SaveToStream(stream);
    } catch (...) {
        progress(host::TProgressStage::psEnding, 0, true);
        throw;
    }
    progress(host::TProgressStage::psEnding, 100, true);
}

void SaveFrames(TGIFFrameList& frames, host::TStream& stream) {
    const int count = frames.ItemCount();
    // Taken once: it looks at every frame, and so would make saving quadratic per frame.
    const int imageIndexBits = count > 0 ? frames.OwnerImage()->MaxIndexBits() : 0;
    TEncodeAhead ahead(frames, imageIndexBits);
    for (int i = 0; i < count; ++i) {
        ahead.LookAhead(i);
        SaveFrame(*frames.FrameAt(i), stream, imageIndexBits, &ahead);
        const int percent = host::win::MulDiv(i + 1, 100, count);
        frames.OwnerImage()->Progress(&frames, host::TProgressStage::psRunning,
                                      static_cast<std::uint8_t>(percent), false, host::TRect{},
                                      messages::sProgressSaving);
    }
}

void SaveFrame(TGIFFrame& frame, host::TStream& stream, int imageIndexBits, TEncodeAhead* ahead) {
    frame.Extensions().SaveToStream(stream);
    // A frame without pixels leaves only its extensions in the file.
    if (frame.IsEmpty())
        return;
    TImageDescriptor descriptor = frame.DescriptorToWrite();
    descriptor.Separator = bsImageSeparator;
    stream.WriteBuffer(&descriptor, sizeof descriptor);
    frame.LocalColorMap().WriteTable(stream);
    if (ahead == nullptr || !ahead->Take(frame, stream))
        WriteFramePixels(frame, stream, imageIndexBits);
}

void WriteFramePixels(const TGIFFrame& frame, host::TStream& stream, int imageIndexBits) {
    TPixelEncoding plan = PlanPixelEncoding(frame, imageIndexBits);
    EncodePixels(plan, stream);
}

} // namespace gifimage
