#include "gif/model/ns_loop_extension.h"

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "gif/model/document_lock.h"

namespace gifimage {

namespace {

constexpr std::uint8_t kLoopSubBlock = 1;
constexpr std::uint8_t kBufferingSubBlock = 2;

void WriteLittleEndian(host::TStream& stream, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        WriteByteTo(stream, static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t ReadLittleEndian(host::TStream& stream, int bytes) {
    std::uint8_t buffer[4] = {};
    ReadExact(stream, buffer, bytes);
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | buffer[i];
    return value;
}

} // namespace

void TGIFAppExtNSLoop::SetLoopCount(std::uint16_t value) {
    TDocumentLock::RunOn(Host().HostLock(), [&] { LoopCount_ = value; });
}

const TGIFExtensionClass TGIFAppExtNSLoop::ClassInfo = {
    "TGIFAppExtNSLoop", 0xFF,
    [](TExtensionHost* frame) -> TGIFExtension* { return new TGIFAppExtNSLoop(frame); },
    ResolveApplicationClass};

TGIFAppExtNSLoop::TGIFAppExtNSLoop(TExtensionHost* frame) : TGIFApplicationExtension(frame) {
    IdentBlock_ = MakeIdentBlock("NETSCAPE2.0");
}

void TGIFAppExtNSLoop::WriteAppData(host::TStream& stream) {
    WriteByteTo(stream, 3);
    WriteByteTo(stream, kLoopSubBlock);
    WriteLittleEndian(stream, LoopCount_, 2);
    if (BufferingBytes_ > 0) {
        WriteByteTo(stream, 5);
        WriteByteTo(stream, kBufferingSubBlock);
        WriteLittleEndian(stream, BufferingBytes_, 4);
    }
    WriteByteTo(stream, 0);
}

void TGIFAppExtNSLoop::ReadAppData(host::TStream& stream) {
    for (;;) {
        const std::uint8_t length = ReadByteFrom(stream);
        if (length == 0)
            return;
        const std::uint8_t kind = ReadByteFrom(stream) & 7;
        int remaining = length - 1;
        if (kind == kLoopSubBlock) {
            if (remaining < 2)
                RaiseGIFError(messages::sInvalidData);
            LoopCount_ = static_cast<std::uint16_t>(ReadLittleEndian(stream, 2));
            remaining -= 2;
        } else if (kind == kBufferingSubBlock) {
            if (remaining < 4)
                RaiseGIFError(messages::sInvalidData);
            BufferingBytes_ = ReadLittleEndian(stream, 4);
            remaining -= 4;
        }
        if (remaining > 0)
            stream.Seek(remaining, host::TSeekOrigin::soCurrent);
    }
}

} // namespace gifimage
