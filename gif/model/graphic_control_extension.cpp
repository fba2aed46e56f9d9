#include "gif/model/graphic_control_extension.h"

#include "gif/base/messages.h"
#include "gif/model/color_map.h"
#include "gif/model/sub_image.h"

namespace gifimage {

const TGIFExtensionClass TGIFGraphicControlExtension::ClassInfo = {
    "TGIFGraphicControlExtension", 0xF9,
    [](TGIFSubImage* frame) -> TGIFExtension* { return new TGIFGraphicControlExtension(frame); },
    ResolveToSelf};

TGIFGraphicControlExtension::TGIFGraphicControlExtension(TGIFSubImage* frame)
    : TGIFExtension(frame) {
    if (frame->ControlExtension() == nullptr)
        frame->SetControlExtension(this);
}

TGIFGraphicControlExtension::~TGIFGraphicControlExtension() {
    if (TransparentFlag())
        OwnerFrame()->SetHasTransparency(false);
    if (OwnerFrame()->ControlExtension() == this)
        OwnerFrame()->SetControlExtension(nullptr);
}

void TGIFGraphicControlExtension::SetDisposalMode(std::uint8_t value) {
    Block_.PackedByte = static_cast<std::uint8_t>((Block_.PackedByte & ~gcDisposalMask) |
                                                  ((value << 2) & gcDisposalMask));
}

void TGIFGraphicControlExtension::SetTransparentFlag(bool value) {
    OwnerFrame()->SetHasTransparency(value);
    if (value)
        Block_.PackedByte |= gcTransparent;
    else
        Block_.PackedByte &= static_cast<std::uint8_t>(~gcTransparent);
}

void TGIFGraphicControlExtension::SetTransparentIndex(std::uint8_t value) {
    const int count = OwnerFrame()->EffectiveColorMap().EntryCount();
    if (count > 0 && value >= count) {
        ReportWarning(1, messages::sBadColorIndex);
        value = 0;
    }
    Block_.TransparentIndex = value;
}

void TGIFGraphicControlExtension::SaveToStream(host::TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    stream.WriteBuffer(&Block_, sizeof Block_);
}

void TGIFGraphicControlExtension::LoadFromStream(host::TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    if (stream.Read(&Block_, sizeof Block_) < static_cast<std::int64_t>(sizeof Block_)) {
        ReportWarning(1, messages::sOutOfData);
        return;
    }
    if (TransparentFlag())
        OwnerFrame()->SetHasTransparency(true);
}

} // namespace gifimage
