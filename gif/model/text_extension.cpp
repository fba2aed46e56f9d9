#include "gif/model/text_extension.h"

#include "gif/base/stream_utils.h"
#include "gif/model/text_sub_blocks.h"

namespace gifimage {

const TGIFExtensionClass TGIFTextExtension::ClassInfo = {
    "TGIFTextExtension", 0x01,
    [](TGIFSubImage* frame) -> TGIFExtension* { return new TGIFTextExtension(frame); },
    ResolveToSelf};

void TGIFTextExtension::SaveToStream(host::TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    stream.WriteBuffer(&Header_, sizeof Header_);
    WriteTextSubBlocks(stream, Lines_);
}

void TGIFTextExtension::LoadFromStream(host::TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    ReadExact(stream, &Header_, sizeof Header_);
    ReadTextSubBlocks(stream, Lines_);
}

} // namespace gifimage
