// Copying one frame into another: TGIFSubImage::Assign with a frame as the source.

#include <algorithm>
#include <cstring>

#include "gif/model/extension.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

void TGIFSubImage::Assign(const host::TPersistent* source) {
    if (source == this)
        return;
    if (source == nullptr) {
        ResetFrame();
        return;
    }
    const auto* frame = dynamic_cast<const TGIFSubImage*>(source);
    if (frame == nullptr) {
        Import(source);
        return;
    }
    ResetFrame();
    if (frame->IsEmpty())
        return;
    Descriptor_ = frame->Descriptor_;
    HasTransparency_ = frame->HasTransparency_;
    AllocatePixels();
    if (Pixels_ && frame->Pixels_)
        std::memcpy(Pixels_.get(), frame->Pixels_.get(), static_cast<std::size_t>(PixelBytes_));
    LocalColorMap_->Assign(frame->LocalColorMap_.get());
    if (frame->Extensions_->ItemCount() > 0) {
        // Extensions are copied through their byte form, which each reader accepts exactly.
        host::TMemoryStream bytes;
        frame->Extensions_->SaveToStream(bytes);
        bytes.SetPosition(0);
        Extensions_->LoadFromStream(bytes, this);
    }
    // A bitmap the source has already built is taken over; the mask is not, so a transparent
    // frame builds bitmap and mask again when it first needs the mask. The source's painters
    // may be building its bitmap right now.
    const auto takeBitmap = [&] {
        if (!frame->HasFrameBitmap())
            return;
        NewFrameBitmap();
        FrameBitmap_->Assign(frame->FrameBitmap_.get());
    };
    if (const TGIFImage* owner = frame->OwnerImage())
        owner->DocumentLock().Run(takeBitmap);
    else
        takeBitmap();
}

} // namespace gifimage
