#include "gif/model/saving/pixel_encoding.h"

#include <algorithm>
#include <vector>

#include "gif/base/stream_utils.h"
#include "gif/codec/gif_encoder.h"
#include "gif/codec/lzw_encoder.h"
#include "gif/codec/rle_encoder.h"
#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"

namespace gifimage {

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

// The ways of the exact encoder with a full table, the usual one first. Measured on real
// animations: a table kept while its windows of 512 codes cover at least 7/8 of the pixels of
// the best one wins on most large frames, kept to the end on the rest of the frames where
// clearing at once does not.
constexpr TFullTable kFullTableWays[] = {{}, {512, 7}, {512, 0}};

// The pixels as the way of the exact encoder that writes the fewest bytes codes them. Only a
// frame whose table fills can be written otherwise than the first way writes it. What a way
// wrote before an error goes to stream, as the encoder leaves it.
void EncodeSmallest(const TPixelEncoding& plan, host::TStream& stream) {
    std::vector<std::uint8_t> best;
    for (const TFullTable& way : kFullTableWays) {
        host::TMemoryStream data;
        TLZWEncoder encoder(way);
        try {
            encoder.Encode(data, plan.Bits, plan.ColorCount, plan.Pixels, plan.Interlaced,
                           plan.Height, plan.Width);
        } catch (...) {
            stream.WriteBuffer(data.Memory(), data.Size());
            throw;
        }
        if (best.empty() || static_cast<std::size_t>(data.Size()) < best.size())
            best = data.TakeBytes();
        if (!encoder.TableFilled())
            break;
    }
    stream.WriteBuffer(best.data(), static_cast<std::int64_t>(best.size()));
}

} // namespace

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
    plan.SmallestCodes = plan.Encoding == encLZW && !plan.Lossy && image.SmallestCodes();
    return plan;
}

void EncodePixels(TPixelEncoding& plan, host::TStream& stream) {
    // Files carry indices beyond their colour table (and fills with such a transparent index);
    // readers take them as they are, so writing keeps them too: the code size covers the
    // largest index present. It covers no more than that: a frame that uses few colours of a
    // large table packs its codes narrower. The lossy encoder may write any index of the table
    // in place of a pixel's own, so it keeps the table's code size.
    if (plan.PixelBytes > 0) {
        const int largest = *std::max_element(plan.Pixels, plan.Pixels + plan.PixelBytes);
        plan.ColorCount = std::max(plan.ColorCount, largest + 1);
        const int needed = BitsForColorCount(largest + 1);
        plan.Bits = plan.Lossy ? std::max(plan.Bits, needed) : needed;
    }
    if (plan.SmallestCodes) {
        EncodeSmallest(plan, stream);
        return;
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
