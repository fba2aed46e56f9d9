// libFuzzer target: any bytes are read as a GIF stream; whatever loads is written again with
// both encoders and read back, which must give the same frames.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gif/base/settings.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"

namespace {

// Keeps single inputs small enough that the fuzzer explores instead of allocating.
constexpr std::int64_t kFramePixelLimit = 1 << 22;

bool Load(gifimage::TGIFImage& image, const std::uint8_t* data, std::size_t size) {
    host::TMemoryStream stream;
    stream.Write(data, static_cast<std::int64_t>(size));
    stream.SetPosition(0);
    try {
        image.LoadFromStream(stream);
        return true;
    } catch (const host::Exception&) {
        return false;
    }
}

void CheckRoundTrip(gifimage::TGIFImage& image, gifimage::TGIFEncoding encoding) {
    host::TMemoryStream saved;
    image.SetEncoding(encoding);
    try {
        image.SaveToStream(saved);
    } catch (const host::Exception&) {
        return; // pixels outside their colour table cannot be written
    }
    gifimage::TGIFImage again;
    if (!Load(again, saved.Memory(), static_cast<std::size_t>(saved.Size())))
        std::abort();
    int compared = 0;
    for (int i = 0, j = 0; i < image.Frames().ItemCount(); ++i) {
        const gifimage::TGIFSubImage* frame = image.Frames().FrameAt(i);
        if (frame->IsEmpty())
            continue;
        while (j < again.Frames().ItemCount() && again.Frames().FrameAt(j)->IsEmpty())
            ++j;
        if (j >= again.Frames().ItemCount())
            std::abort();
        const gifimage::TGIFSubImage* copy = again.Frames().FrameAt(j++);
        if (copy->PixelBytes() != frame->PixelBytes() ||
            std::memcmp(copy->Pixels(), frame->Pixels(),
                        static_cast<std::size_t>(frame->PixelBytes())) != 0)
            std::abort();
        ++compared;
    }
    (void)compared;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gifimage::MaxFramePixels = kFramePixelLimit;
    gifimage::TGIFImage image;
    if (!Load(image, data, size))
        return 0;
    CheckRoundTrip(image, gifimage::encLZW);
    CheckRoundTrip(image, gifimage::encRunLength);
    return 0;
}
