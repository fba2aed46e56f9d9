#include "gif/model/extension_list.h"

#include <memory>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/extension.h"
#include "gif/model/sub_image.h"
#include "gif/model/trailer.h"
#include "gif/model/unknown_extension.h"

namespace gifimage {

TGIFExtension* TGIFExtensionList::ExtensionAt(int index) const {
    return static_cast<TGIFExtension*>(ItemAt(index));
}

void TGIFExtensionList::LoadFromStream(host::TStream& stream, host::TObject* owner) {
    auto* frame = static_cast<TGIFSubImage*>(owner);
    std::uint8_t byte = 0;
    if (stream.Read(&byte, 1) != 1)
        return;
    while (byte != bsImageSeparator && byte != bsTrailer) {
        if (byte != bsExtensionIntroducer) {
            ReportWarning(1, messages::sBadExtensionLabel);
            break;
        }
        const TGIFExtensionClass* extensionClass = IdentifyExtensionClass(stream);
        if (extensionClass == nullptr)
            RaiseGIFError(messages::sUnknownExtension);
        if (extensionClass == &TGIFUnknownExtension::ClassInfo)
            ReportWarning(1, messages::sUnknownExtension);
        stream.Seek(-1, host::TSeekOrigin::soCurrent);
        std::unique_ptr<TGIFExtension> extension(extensionClass->Create(frame));
        extension->LoadFromStream(stream);
        Append(extension.release());
        if (stream.Read(&byte, 1) != 1)
            return;
    }
    stream.Seek(-1, host::TSeekOrigin::soCurrent);
}

} // namespace gifimage
