#include "app/library_startup.h"

#include "gif/model/image.h"
#include "gif/model/settings.h"
#include "host/graphics/graphic_class.h"
#include "host/graphics/picture.h"
#include "host/graphics/screen.h"

namespace lumette {

TLibraryStartup::TLibraryStartup() {
    host::TPicture::RegisterFileFormat("GIF", "GIF Image",
                                       host::GraphicClassOf<gifimage::TGIFImage>());
    // Displays of at most 256 colours show the pictures dithered to the browser-safe palette.
    gifimage::LowColorDisplay = host::gdi::ScreenDepth() <= 8;
    gifimage::AutoDitherOn = gifimage::LowColorDisplay;
}

TLibraryStartup::~TLibraryStartup() {
    host::TPicture::UnregisterGraphicClass(host::GraphicClassOf<gifimage::TGIFImage>());
}

} // namespace lumette
