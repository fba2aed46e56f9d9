// The clipboard operations of an image: the "GIF Image" form directly, the bitmap form through
// the image's bitmap.

#include "gif/model/clipboard/gif_clipboard.h"

#include <cstring>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/document.h"
#include "gif/model/drawing/image_rendering.h"
#include "gif/model/saving/image_writer.h"
#include "host/clipboard/clipboard.h"
#include "host/clipboard/clipboard_formats.h"
#include "host/clipboard/global_memory.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

namespace {

// Keeps a movable block locked for as long as its bytes are read or written.
class TLockedBlock {
public:
    explicit TLockedBlock(host::win::HGLOBAL block)
        : Block_(block), Bytes_(host::win::GlobalLock(block)) {}
    ~TLockedBlock() {
        if (Bytes_ != nullptr)
            host::win::GlobalUnlock(Block_);
    }
    TLockedBlock(const TLockedBlock&) = delete;
    TLockedBlock& operator=(const TLockedBlock&) = delete;
    void* Bytes() const { return Bytes_; }

private:
    host::win::HGLOBAL Block_;
    void* Bytes_;
};

} // namespace

std::uint16_t GIFClipboardFormat() {
    static const std::uint16_t format = host::win::RegisterClipboardFormatA(messages::sGIFImage);
    return format;
}

void LoadImageFromClipboard(TGIFDocument& image, std::uint16_t format, host::win::HANDLE data,
                            host::gdi::HPALETTE palette) {
    if (data == 0)
        data = host::win::GetClipboardData(format);
    if (data != 0 && format == GIFClipboardFormat()) {
        const TLockedBlock block(data);
        if (block.Bytes() == nullptr)
            RaiseGIFError(messages::sUnknownClipboardFormat);
        host::TMemoryStream stream;
        stream.WriteBuffer(block.Bytes(), static_cast<std::int64_t>(host::win::GlobalSize(data)));
        stream.SetPosition(0);
        image.LoadFromStream(stream);
        return;
    }
    if (data != 0 && format == host::win::CF_BITMAP) {
        host::TBitmap bitmap;
        bitmap.LoadFromClipboardFormat(format, data, palette);
        image.Assign(&bitmap);
        return;
    }
    RaiseGIFError(messages::sUnknownClipboardFormat);
}

void SaveImageToClipboard(TGIFDocument& image, std::uint16_t& format, host::win::HANDLE& data,
                          host::gdi::HPALETTE& palette) {
    if (image.Empty())
        return;
    // The bitmap form goes back to the caller, who puts it on the clipboard.
    RenderingOf(image).ImageBitmap()->SaveToClipboardFormat(format, data, palette);

    // The GIF form goes on the clipboard directly.
    host::TMemoryStream stream;
    SaveImage(image, stream);
    const host::win::HGLOBAL block =
        host::win::GlobalAlloc(host::win::GMEM_MOVEABLE, static_cast<std::size_t>(stream.Size()));
    if (block == 0)
        return;
    try {
        {
            const TLockedBlock locked(block);
            if (locked.Bytes() == nullptr)
                RaiseGIFError(messages::sFailedClipboard);
            std::memcpy(locked.Bytes(), stream.Memory(), static_cast<std::size_t>(stream.Size()));
        }
        if (host::win::SetClipboardData(GIFClipboardFormat(), block) == 0)
            RaiseGIFError(messages::sFailedClipboard);
    } catch (...) {
        host::win::GlobalFree(block);
        throw;
    }
}

} // namespace gifimage
