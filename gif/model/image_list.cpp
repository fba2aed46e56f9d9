#include "gif/model/image_list.h"

#include <memory>

#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "gif/model/extension.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "gif/model/trailer.h"
#include "host/core/mul_div.h"

namespace gifimage {

TGIFSubImage* TGIFImageList::FrameAt(int index) const {
    return static_cast<TGIFSubImage*>(ItemAt(index));
}

void TGIFImageList::LoadFromStream(host::TStream& stream, host::TObject* owner) {
    auto* image = static_cast<TGIFImage*>(owner);
    std::uint8_t byte = 0;
    if (!NextBlockByte(stream, byte))
        return;
    while (byte != bsTrailer) {
        stream.Seek(-1, host::TSeekOrigin::soCurrent);
        if (byte != bsExtensionIntroducer && byte != bsImageSeparator) {
            ReportWarning(1, messages::sUnknownBlockType);
            return;
        }
        auto frame = std::make_unique<TGIFSubImage>(image);
        frame->LoadFromStream(stream);
        Append(frame.release());

        const auto position = static_cast<std::int32_t>(stream.Position());
        const auto size = static_cast<std::int32_t>(stream.Size());
        const int percent = host::win::MulDiv(position, 100, size);
        image->Progress(this, host::TProgressStage::psRunning,
                        static_cast<std::uint8_t>(std::clamp(percent, 0, 100)), BuildBitmapsOnLoad,
                        host::TRect{}, messages::sProgressLoading);
        if (!NextBlockByte(stream, byte))
            return;
    }
    // Leave the trailer for the trailer item.
    stream.Seek(-1, host::TSeekOrigin::soCurrent);
}

} // namespace gifimage
