// Saving a document, block by block.

#include <algorithm>
#include <memory>

#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "gif/codec/gif_encoder.h"
#include "gif/codec/lzw_encoder.h"
#include "gif/codec/rle_encoder.h"
#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/saving/encode_ahead.h"
#include "gif/model/saving/image_writer.h"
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
    frame.PrepareDescriptor();
    TImageDescriptor descriptor = frame.Descriptor();
    descriptor.Separator = bsImageSeparator;
    stream.WriteBuffer(&descriptor, sizeof descriptor);
    frame.LocalColorMap().WriteTable(stream);
    if (ahead == nullptr || !ahead->Take(frame, stream))
        WriteFramePixels(frame, stream, imageIndexBits);
}

namespace {

// The colours the frame's indices stand for, and its transparent one, for the lossy encoder.
std::unique_ptr<TLossyMatch> LossyMatchFor(const TGIFFrame& frame, int threshold) {
    const TGIFColorMap& table = frame.EffectiveColorMap();
    std::vector<TLossyMatch::TRgb> colors;
    for (int i = 0; i < table.EntryCount(); ++i) {
        const TGIFColor& color = table.Entries()[i];
        colors.push_back({color.Red, color.Green, color.Blue});
    }
    const TFrameControl control = FrameControlOf(frame);
    return std::make_unique<TLossyMatch>(
        colors, control.Transparent ? control.TransparentIndex : -1, threshold);
}

} // namespace

void WriteFramePixels(const TGIFFrame& frame, host::TStream& stream, int imageIndexBits) {
    TPixelEncoding plan = PlanPixelEncoding(frame, imageIndexBits);
    EncodePixels(plan, stream);
}

TPixelEncoding PlanPixelEncoding(const TGIFFrame& frame, int imageIndexBits) {
    TPixelEncoding plan;
    plan.Pixels = frame.Pixels();
    plan.PixelBytes = frame.PixelBytes();
    plan.Width = frame.FrameWidth();
    plan.Height = frame.FrameHeight();
    plan.Interlaced = frame.IsInterlaced();
    // Without a local table the pixels are checked against the widest table of the image, not
    // against the size of the global table.
    const TGIFLocalColorMap& table = frame.LocalColorMap();
    if (table.EntryCount() == 0) {
        plan.Bits = imageIndexBits;
        plan.ColorCount = 1 << imageIndexBits;
    } else {
        plan.Bits = table.BitsNeeded();
        plan.ColorCount = table.EntryCount();
    }
    const TGIFDocument& image = *frame.OwnerImage();
    plan.Encoding = image.Encoding();
    if (plan.Encoding == encLZW && image.LossyThreshold() > 0)
        plan.Lossy = LossyMatchFor(frame, image.LossyThreshold());
    return plan;
}

void EncodePixels(TPixelEncoding& plan, host::TStream& stream) {
    // Files carry indices beyond their colour table (and fills with such a transparent index);
    // readers take them as they are, so writing keeps them too: the code size covers the
    // largest index present.
    if (plan.PixelBytes > 0) {
        const int largest = *std::max_element(plan.Pixels, plan.Pixels + plan.PixelBytes);
        if (largest >= plan.ColorCount) {
            plan.ColorCount = largest + 1;
            plan.Bits = std::max(plan.Bits, BitsForColorCount(plan.ColorCount));
        }
    }
    std::unique_ptr<TGIFEncoder> encoder;
    if (plan.Encoding == encRunLength)
        encoder = std::make_unique<TRLEEncoder>();
    else if (plan.Lossy)
        encoder = std::make_unique<TLZWEncoder>(std::move(plan.Lossy));
    else
        encoder = std::make_unique<TLZWEncoder>();
    encoder->Encode(stream, plan.Bits, plan.ColorCount, plan.Pixels, plan.Interlaced, plan.Height,
                    plan.Width);
}

} // namespace gifimage
