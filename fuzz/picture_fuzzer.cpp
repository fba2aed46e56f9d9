// libFuzzer target: any bytes are read as an icon file and as a metafile; whatever loads is
// drawn and imported as a GIF frame, which must give a frame of the picture's size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/icon.h"
#include "host/graphics/metafile.h"

namespace {

// Keeps single inputs small enough that the fuzzer explores instead of allocating.
constexpr int kSideLimit = 512;

template <typename Graphic> void Try(const std::uint8_t* data, std::size_t size) {
    host::TMemoryStream stream;
    stream.Write(data, static_cast<std::int64_t>(size));
    stream.SetPosition(0);
    Graphic graphic;
    try {
        graphic.LoadFromStream(stream);
    } catch (const host::Exception&) {
        return;
    }
    if (graphic.Width() > kSideLimit || graphic.Height() > kSideLimit)
        return;
    gifimage::TGIFImage image;
    image.SetReductionMethod(gifimage::reduceOptimal);
    image.SetDitherMethod(gifimage::ditherFloydSteinberg);
    image.Assign(&graphic);
    const gifimage::TGIFSubImage* frame = image.Frames().FrameAt(0);
    if (frame->FrameWidth() != graphic.Width() || frame->FrameHeight() != graphic.Height())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Try<host::TIcon>(data, size);
    Try<host::TMetafile>(data, size);
    return 0;
}
