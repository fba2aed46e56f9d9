// Copying one frame into another.

#include "gif/model/copying/frame_copy.h"

#include <cstring>

#include "gif/model/document.h"
#include "gif/model/document_lock.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/frame.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

namespace {

void CopyFrameLocked(TGIFFrame& dest, const TGIFFrame& source) {
    dest.ResetFrame();
    // A frame without pixels still carries its extensions (comments after the last picture).
    if (source.Extensions().ItemCount() > 0) {
        // Extensions are copied through their byte form, which each reader accepts exactly.
        host::TMemoryStream bytes;
        const_cast<TGIFExtensionList&>(source.Extensions()).SaveToStream(bytes);
        bytes.SetPosition(0);
        dest.Extensions().LoadFromStream(bytes, &dest);
    }
    if (source.IsEmpty())
        return;
    dest.SetDescriptor(source.Descriptor());
    dest.SetHasTransparency(source.HasTransparency());
    if (source.Pixels())
        dest.EditPixels([&](std::uint8_t* pixels) {
            std::memcpy(pixels, source.Pixels(), static_cast<std::size_t>(dest.PixelBytes()));
        });
    dest.LocalColorMap().Assign(&source.LocalColorMap());
    // A bitmap the source has already built is taken over; the mask is not, so a transparent
    // frame builds bitmap and mask again when it first needs the mask. The source's painters
    // may be building its bitmap right now.
    TGIFFrame& from = const_cast<TGIFFrame&>(source);
    const auto takeBitmap = [&] {
        const host::TBitmap* built = RenderingOf(from).CachedFrameBitmap();
        if (built == nullptr)
            return;
        TFrameRendering& rendering = RenderingOf(dest);
        rendering.NewFrameBitmap();
        rendering.CachedFrameBitmap()->Assign(built);
    };
    if (const TGIFDocument* owner = source.OwnerImage())
        owner->DocumentLock().Run(takeBitmap);
    else
        takeBitmap();
}

} // namespace

void CopyFrame(TGIFFrame& dest, const TGIFFrame& source) {
    // One edit of the frame: a painter of its image sees it as it was or as the copy.
    TDocumentLock::RunOn(LockOf(dest.OwnerImage()), [&] { CopyFrameLocked(dest, source); });
}

} // namespace gifimage
