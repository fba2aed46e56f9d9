#include "gif/model/frame_list.h"

#include <memory>

#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "gif/model/block_introducers.h"
#include "gif/model/decode_ahead.h"
#include "gif/model/extension.h"
#include "gif/model/frame.h"
#include "host/core/mul_div.h"

namespace gifimage {

TGIFFrame* TGIFFrameList::FrameAt(int index) const {
    return static_cast<TGIFFrame*>(ItemAt(index));
}

void TGIFFrameList::LoadFromStream(host::TStream& stream, host::TObject*) {
    TDecodeAhead ahead(Owner_->CodingThreads());
    std::uint8_t byte = 0;
    if (!NextBlockByte(stream, byte))
        return;
    while (byte != bsTrailer) {
        stream.Seek(-1, host::TSeekOrigin::soCurrent);
        if (byte != bsExtensionIntroducer && byte != bsImageSeparator) {
            ReportWarning(1, messages::sUnknownBlockType);
            return;
        }
        ahead.LookAhead(stream);
        std::unique_ptr<TGIFFrame> frame = Owner_->NewFrame();
        frame->LoadUnlisted(stream, &ahead);
        ahead.FrameRead(frame->PixelBytes());
        Append(std::move(frame));

        const auto position = static_cast<std::int32_t>(stream.Position());
        const auto size = static_cast<std::int32_t>(stream.Size());
        const int percent = host::win::MulDiv(position, 100, size);
        Owner_->FrameRead(this, std::clamp(percent, 0, 100));
        if (!NextBlockByte(stream, byte))
            return;
    }
    // Leave the trailer for the trailer item.
    stream.Seek(-1, host::TSeekOrigin::soCurrent);
}

} // namespace gifimage
