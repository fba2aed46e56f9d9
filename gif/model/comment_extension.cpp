#include "gif/model/comment_extension.h"

#include "gif/model/text_sub_blocks.h"

namespace gifimage {

const TGIFExtensionClass TGIFCommentExtension::ClassInfo = {
    "TGIFCommentExtension", 0xFE,
    [](TGIFSubImage* frame) -> TGIFExtension* { return new TGIFCommentExtension(frame); },
    ResolveToSelf};

void TGIFCommentExtension::SaveToStream(host::TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    WriteTextSubBlocks(stream, Lines_);
}

void TGIFCommentExtension::LoadFromStream(host::TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    ReadTextSubBlocks(stream, Lines_);
}

} // namespace gifimage
