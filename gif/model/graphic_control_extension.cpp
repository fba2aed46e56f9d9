#include "gif/model/graphic_control_extension.h"

#include <cstring>

#include "gif/base/messages.h"
#include "gif/model/data_blocks.h"
#include "gif/model/document_lock.h"

namespace gifimage {

namespace {

// Packed byte, delay and transparent index: the body between block size and terminator.
constexpr std::uint8_t kFieldBytes = 4;

} // namespace

const TGIFExtensionClass TGIFGraphicControlExtension::ClassInfo = {
    "TGIFGraphicControlExtension", 0xF9,
    [](TExtensionHost* frame) -> TGIFExtension* { return new TGIFGraphicControlExtension(frame); },
    ResolveToSelf};

TGIFGraphicControlExtension::TGIFGraphicControlExtension(TExtensionHost* frame)
    : TGIFExtension(frame) {
    frame->ControlExtensionMade(this);
}

TGIFGraphicControlExtension::~TGIFGraphicControlExtension() {
    if (TransparentFlag())
        Host().TransparencyChanged(false);
    Host().ControlExtensionDestroyed(this);
}

// Painter threads read the fields with the document's lock held: every change takes it.
void TGIFGraphicControlExtension::Locked(const std::function<void()>& change) {
    TDocumentLock::RunOn(Host().HostLock(), change);
}

void TGIFGraphicControlExtension::SetDisposalMode(std::uint8_t value) {
    Locked([&] {
        Block_.PackedByte = static_cast<std::uint8_t>((Block_.PackedByte & ~gcDisposalMask) |
                                                      ((value << 2) & gcDisposalMask));
    });
}

void TGIFGraphicControlExtension::SetTransparentFlag(bool value) {
    Locked([&] {
        Host().TransparencyChanged(value);
        if (value)
            Block_.PackedByte |= gcTransparent;
        else
            Block_.PackedByte &= static_cast<std::uint8_t>(~gcTransparent);
    });
}

void TGIFGraphicControlExtension::SetTransparentIndex(std::uint8_t value) {
    const int count = Host().HostColorCount();
    if (count > 0 && value >= count) {
        ReportWarning(1, messages::sBadColorIndex);
        value = 0;
    }
    Locked([&] { Block_.TransparentIndex = value; });
}

void TGIFGraphicControlExtension::SetDelayHundredths(std::uint16_t value) {
    Locked([&] { Block_.DelayHundredths = value; });
}

void TGIFGraphicControlExtension::SaveToStream(host::TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    stream.WriteBuffer(&Block_, sizeof Block_);
}

void TGIFGraphicControlExtension::LoadFromStream(host::TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    // The body is a run of sub-blocks like that of any extension: the four fields are the first
    // sub-block. A body of another size is read by its declared size, as other decoders read
    // it: the fields that are there are taken, the rest up to the terminator is skipped.
    std::uint8_t size = 0;
    if (stream.Read(&size, 1) != 1) {
        ReportWarning(1, messages::sOutOfData);
        return;
    }
    std::uint8_t fields[255] = {};
    if (stream.Read(fields, size) != size) {
        ReportWarning(1, messages::sOutOfData);
        return;
    }
    std::memcpy(&Block_.PackedByte, fields, kFieldBytes);
    Block_.BlockSize = kFieldBytes;
    Block_.Terminator = 0;
    if (size != kFieldBytes)
        ReportWarning(1, messages::sBadControlSize);
    if (size != 0 && !SkipDataBlocks(stream)) {
        ReportWarning(1, messages::sOutOfData);
        return;
    }
    if (TransparentFlag())
        Host().TransparencyChanged(true);
}

} // namespace gifimage
