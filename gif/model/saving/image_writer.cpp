// Saving an image: header, then every frame (its extensions, image descriptor, local colour
// table and image data), then the trailer. Only the blocks the model holds are written: saving
// adds no looping, comment or graphic control extension of its own.

#include <algorithm>
#include <memory>

#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "gif/codec/gif_encoder.h"
#include "gif/codec/lzw_encoder.h"
#include "gif/codec/rle_encoder.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "gif/model/trailer.h"
#include "host/core/mul_div.h"

namespace gifimage {

void TGIFImage::SaveToStream(host::TStream& stream) {
    const host::TRect none{};
    Progress(this, host::TProgressStage::psStarting, 0, false, none, messages::sProgressSaving);
    try {
        // An image without frames needs no version: the header refuses it before it writes.
        FileHeader_->SaveToStream(stream);
        Frames_->SaveToStream(stream);
        TGIFTrailer(this, this).SaveToStream(stream);
    } catch (...) {
        Progress(this, host::TProgressStage::psEnding, 0, true, none, messages::sProgressSaving);
        throw;
    }
    Progress(this, host::TProgressStage::psEnding, 100, true, none, messages::sProgressSaving);
}

void TGIFImageList::SaveToStream(host::TStream& stream) {
    const int count = ItemCount();
    // Taken once: it looks at every frame, and so would make saving quadratic per frame.
    const int imageIndexBits = count > 0 ? OwnerImage()->MaxIndexBits() : 0;
    for (int i = 0; i < count; ++i) {
        FrameAt(i)->SaveToStream(stream, imageIndexBits);
        const int percent = host::win::MulDiv(i + 1, 100, count);
        OwnerImage()->Progress(this, host::TProgressStage::psRunning,
                               static_cast<std::uint8_t>(percent), false, host::TRect{},
                               messages::sProgressSaving);
    }
}

void TGIFSubImage::SaveToStream(host::TStream& stream) {
    SaveToStream(stream, OwnerImage()->MaxIndexBits());
}

void TGIFSubImage::SaveToStream(host::TStream& stream, int imageIndexBits) {
    Extensions_->SaveToStream(stream);
    // A frame without pixels leaves only its extensions in the file.
    if (IsEmpty())
        return;
    PrepareDescriptor();
    TImageDescriptor descriptor = Descriptor_;
    descriptor.Separator = bsImageSeparator;
    stream.WriteBuffer(&descriptor, sizeof descriptor);
    LocalColorMap_->WriteTable(stream);
    WritePixelData(stream, imageIndexBits);
}

void TGIFSubImage::WritePixelData(host::TStream& stream) const {
    WritePixelData(stream, OwnerImage()->MaxIndexBits());
}

void TGIFSubImage::WritePixelData(host::TStream& stream, int imageIndexBits) const {
    // Without a local table the pixels are checked against the widest table of the image, not
    // against the size of the global table.
    int bits = 0;
    int colorCount = 0;
    if (LocalColorMap_->EntryCount() == 0) {
        bits = imageIndexBits;
        colorCount = 1 << bits;
    } else {
        bits = LocalColorMap_->BitsNeeded();
        colorCount = LocalColorMap_->EntryCount();
    }
    // Files carry indices beyond their colour table (and fills with such a transparent index);
    // readers take them as they are, so writing keeps them too: the code size covers the
    // largest index present.
    if (PixelBytes() > 0) {
        const int largest = *std::max_element(Pixels(), Pixels() + PixelBytes());
        if (largest >= colorCount) {
            colorCount = largest + 1;
            bits = std::max(bits, BitsForColorCount(colorCount));
        }
    }
    std::unique_ptr<TGIFEncoder> encoder;
    if (OwnerImage()->Encoding() == encRunLength)
        encoder = std::make_unique<TRLEEncoder>();
    else
        encoder = std::make_unique<TLZWEncoder>();
    encoder->Encode(stream, bits, colorCount, Pixels(), IsInterlaced(), FrameHeight(),
                    FrameWidth());
}

} // namespace gifimage
