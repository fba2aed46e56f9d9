#include "gif/model/comment_extension.h"

#include <algorithm>

#include "gif/model/text_sub_blocks.h"

namespace gifimage {

const TGIFExtensionClass TGIFCommentExtension::ClassInfo = {
    "TGIFCommentExtension", 0xFE,
    [](TExtensionHost* frame) -> TGIFExtension* { return new TGIFCommentExtension(frame); },
    ResolveToSelf};

void TGIFCommentExtension::SaveToStream(host::TStream& stream) {
    // A comment without text would be the bare header and terminator, which some decoders
    // refuse; it says nothing, so it is left out.
    if (std::all_of(Lines_.begin(), Lines_.end(), [](const auto& line) { return line.empty(); }))
        return;
    TGIFExtension::SaveToStream(stream);
    WriteTextSubBlocks(stream, Lines_);
}

void TGIFCommentExtension::LoadFromStream(host::TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    ReadTextSubBlocks(stream, Lines_);
}

} // namespace gifimage
