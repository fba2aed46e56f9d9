#include "gif/model/unknown_app_extension.h"

namespace gifimage {

const TGIFExtensionClass TGIFUnknownAppExtension::ClassInfo = {
    "TGIFUnknownAppExtension", 0xFF,
    [](TExtensionHost* frame) -> TGIFExtension* { return new TGIFUnknownAppExtension(frame); },
    ResolveApplicationClass};

} // namespace gifimage
