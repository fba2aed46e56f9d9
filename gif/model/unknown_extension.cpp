#include "gif/model/unknown_extension.h"

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"

namespace gifimage {

const TGIFExtensionClass TGIFUnknownExtension::ClassInfo = {
    "TGIFUnknownExtension", 0x00,
    [](TExtensionHost* frame) -> TGIFExtension* { return new TGIFUnknownExtension(frame); },
    ResolveToSelf};

void TGIFUnknownExtension::SaveToStream(host::TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    WriteDataBlocks(stream, DataBlocks_);
}

void TGIFUnknownExtension::LoadFromStream(host::TStream& stream) {
    std::uint8_t header[2];
    ReadExact(stream, header, 2);
    if (header[0] != bsExtensionIntroducer)
        RaiseGIFError(messages::sBadExtensionLabel);
    Label_ = header[1];
    ReadDataBlocks(stream, DataBlocks_);
}

} // namespace gifimage
