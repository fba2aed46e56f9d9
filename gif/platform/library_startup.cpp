#include "gif/platform/library_startup.h"

#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/model/clipboard/gif_clipboard.h"
#include "gif/model/extension.h"
#include "gif/model/extension_registry.h"
#include "gif/model/facade/image.h"
#include "host/core/heap_policy.h"
#include "host/graphics/device_context.h"
#include "host/graphics/picture.h"

namespace gifimage {

namespace {

bool Started = false;

// Bits per pixel times planes of the screen; at most 8 means at most 256 colours, where frames
// look better dithered to a fixed palette than mapped to whatever the display has left.
void DetectDisplayDepth() {
    const host::gdi::HDC screen = host::gdi::GetDC(0);
    const int depth = host::gdi::GetDeviceCaps(screen, host::gdi::BITSPIXEL) *
                      host::gdi::GetDeviceCaps(screen, host::gdi::PLANES);
    host::gdi::ReleaseDC(0, screen);
    LowColorDisplay = depth <= 8;
    AutoDitherOn = LowColorDisplay;
}

} // namespace

void GIFImageStartup() {
    if (Started)
        return;
    host::TPicture::RegisterFileFormat("GIF", messages::sGIFImage,
                                       host::GraphicClassOf<TGIFImage>());
    host::TPicture::RegisterClipboardFormat(GIFClipboardFormat(),
                                            host::GraphicClassOf<TGIFImage>());
    DetectDisplayDepth();
    host::KeepLargeBlocksInHeap();
    Started = true;
}

void GIFImageShutdown() {
    if (!Started)
        return;
    FreeExtensionRegistry();
    FreeAppExtensionRegistry();
    host::TPicture::UnregisterGraphicClass(host::GraphicClassOf<TGIFImage>());
    Started = false;
}

} // namespace gifimage
