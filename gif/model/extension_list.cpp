#include "gif/model/extension_list.h"

#include <memory>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "gif/model/block_introducers.h"
#include "gif/model/extension.h"
#include "gif/model/extension_registry.h"
#include "gif/model/unknown_extension.h"

namespace gifimage {

TGIFExtension* TGIFExtensionList::ExtensionAt(int index) const {
    return static_cast<TGIFExtension*>(ItemAt(index));
}

TDocumentLock* TGIFExtensionList::ChangeLock() const {
    return Frame_->HostLock();
}

void TGIFExtensionList::LoadFromStream(host::TStream& stream, host::TObject*) {
    ReadRun(stream);
}

int TGIFExtensionList::ReadRun(host::TStream& stream) {
    std::uint8_t byte = 0;
    if (!NextBlockByte(stream, byte))
        return -1;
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
        Append(ReadExtension(stream, *extensionClass));
        if (!NextBlockByte(stream, byte))
            return -1;
    }
    stream.Seek(-1, host::TSeekOrigin::soCurrent);
    return byte;
}

std::unique_ptr<TGIFExtension>
TGIFExtensionList::ReadExtension(host::TStream& stream, const TGIFExtensionClass& extensionClass) {
    const std::int64_t start = stream.Position();
    std::unique_ptr<TGIFExtension> extension(extensionClass.Create(Frame_));
    try {
        extension->LoadFromStream(stream);
        return extension;
    } catch (const GIFException& error) {
        // A block its class cannot make sense of (an application block of an odd size, a
        // looping block with a short sub-block) is still a well-formed run of sub-blocks, which
        // other decoders skip: keep its bytes as read instead of losing the whole image. A
        // block that is cut short fails as raw sub-blocks too, with the first error.
        extension.reset();
        stream.SetPosition(start);
        auto raw = std::make_unique<TGIFUnknownExtension>(Frame_);
        try {
            raw->LoadFromStream(stream);
        } catch (const GIFException&) {
            throw error;
        }
        ReportWarning(1, error.Message());
        return raw;
    }
}

} // namespace gifimage
