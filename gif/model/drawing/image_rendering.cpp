// The document's drawing state as its observer: what each change of the document stops or
// drops.

#include "gif/model/drawing/image_rendering.h"

#include "gif/model/document.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

TImageRendering::TImageRendering(TGIFDocument& document) : Document_(document) {}

TImageRendering::~TImageRendering() {
    if (ImagePalette_ != 0)
        host::gdi::DeleteObject(ImagePalette_);
}

void TImageRendering::DocumentChanged(TDocumentChange change) {
    switch (change) {
    case TDocumentChange::FramesEditing:
        StopAllPainters();
        break;
    case TDocumentChange::ScreenChanged:
        ReleaseOffscreenBitmap();
        break;
    case TDocumentChange::PaletteChanged:
        SetPalette(0);
        break;
    case TDocumentChange::Destroying:
        *Alive_ = false;
        StopAllPainters();
        DetachPainters();
        break;
    }
}

TImageRendering& RenderingOf(TGIFDocument& document) {
    if (document.Observer() == nullptr)
        document.SetObserver(std::make_unique<TImageRendering>(document));
    return static_cast<TImageRendering&>(*document.Observer());
}

} // namespace gifimage
