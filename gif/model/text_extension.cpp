#include "gif/model/text_extension.h"

#include <cstring>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "gif/model/text_sub_blocks.h"

namespace gifimage {

namespace {

// The text grid, the character cell and the two colours: the header after its block size.
constexpr std::uint8_t kFieldBytes = 12;

} // namespace

const TGIFExtensionClass TGIFTextExtension::ClassInfo = {
    "TGIFTextExtension", 0x01,
    [](TExtensionHost* frame) -> TGIFExtension* { return new TGIFTextExtension(frame); },
    ResolveToSelf};

void TGIFTextExtension::SaveToStream(host::TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    stream.WriteBuffer(&Header_, sizeof Header_);
    WriteTextSubBlocks(stream, Lines_);
}

void TGIFTextExtension::LoadFromStream(host::TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    // The grid fields are the first sub-block, read by its declared size as other decoders
    // read it: the fields that are there are taken, the text follows the block. Reading a
    // fixed 12 bytes instead would take text for fields and fields for text.
    const std::uint8_t size = ReadByteFrom(stream);
    // A size of 0 is the terminator to every reader of sub-blocks: the block ends there, and
    // what follows is the next block, not text. Refused, the block is kept as the bytes read,
    // which read back the same whatever follows them.
    if (size == 0)
        RaiseGIFError(messages::sBadTextSize);
    std::uint8_t fields[255] = {};
    ReadExact(stream, fields, size);
    std::memcpy(&Header_.Left, fields, kFieldBytes);
    Header_.BlockSize = kFieldBytes;
    if (size != kFieldBytes)
        ReportWarning(1, messages::sBadTextSize);
    ReadTextSubBlocks(stream, Lines_);
}

} // namespace gifimage
