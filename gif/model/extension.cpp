#include "gif/model/extension.h"

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"

namespace gifimage {

const TGIFExtensionClass* ResolveToSelf(const TGIFExtensionClass& self, host::TStream&) {
    return &self;
}

TGIFExtension::TGIFExtension(TExtensionHost* frame)
    : TGIFItem(frame->HostImage(), frame->HostWarnings()), Host_(frame) {}

TGIFExtension::~TGIFExtension() {
    Host_->ExtensionDestroyed(this);
}

void TGIFExtension::SaveToStream(host::TStream& stream) {
    WriteByteTo(stream, bsExtensionIntroducer);
    WriteByteTo(stream, ExtensionLabel());
}

void TGIFExtension::LoadFromStream(host::TStream& stream) {
    std::uint8_t header[2];
    ReadExact(stream, header, 2);
    if (header[0] != bsExtensionIntroducer)
        RaiseGIFError(messages::sBadExtensionLabel);
    if (header[1] != ExtensionLabel())
        RaiseGIFError(messages::sBadExtensionInstance);
}

} // namespace gifimage
