#include "gif/model/application_extension.h"

#include <algorithm>
#include <cstring>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"

namespace gifimage {

TGIFIdentBlock MakeIdentBlock(const char* text) {
    TGIFIdentBlock ident{};
    std::memcpy(ident.data(), text, std::min<std::size_t>(std::strlen(text), ident.size()));
    return ident;
}

const TGIFExtensionClass TGIFApplicationExtension::ClassInfo = {
    "TGIFApplicationExtension", 0xFF,
    [](TExtensionHost* frame) -> TGIFExtension* { return new TGIFApplicationExtension(frame); },
    ResolveApplicationClass};

void TGIFApplicationExtension::SaveToStream(host::TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    WriteByteTo(stream, 11);
    stream.WriteBuffer(IdentBlock_.data(), 11);
    WriteAppData(stream);
}

void TGIFApplicationExtension::LoadFromStream(host::TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    const std::uint8_t size = ReadByteFrom(stream);
    if (size == 10) {
        IdentBlock_.fill(0);
        ReadExact(stream, IdentBlock_.data(), 10);
    } else if (size < 10) {
        RaiseGIFError(messages::sBadApplicationSize);
    } else {
        ReadExact(stream, IdentBlock_.data(), 11);
        stream.Seek(size - 11, host::TSeekOrigin::soCurrent);
    }
    ReadAppData(stream);
}

void TGIFApplicationExtension::WriteAppData(host::TStream&) {
    RaiseGIFError(messages::sInvalidData);
}

void TGIFApplicationExtension::ReadAppData(host::TStream&) {
    RaiseGIFError(messages::sInvalidData);
}

} // namespace gifimage
