#include "gif/model/trailer.h"

#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"

namespace gifimage {

void TGIFTrailer::SaveToStream(host::TStream& stream) {
    WriteByteTo(stream, bsTrailer);
}

void TGIFTrailer::LoadFromStream(host::TStream& stream) {
    std::uint8_t byte = 0;
    if (stream.Read(&byte, 1) == 1 && byte != bsTrailer)
        ReportWarning(1, messages::sBadTrailer);
}

} // namespace gifimage
