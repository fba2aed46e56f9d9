#include "fuzz/fuzz_input.h"

#include "gif/base/settings.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"

namespace fuzzing {

bool LoadInput(gifimage::TGIFImage& image, const std::uint8_t* data, std::size_t size,
               TInputLimits limits) {
    gifimage::MaxFramePixels = limits.FramePixels;
    gifimage::MaxImagePixels = limits.ImagePixels;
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

} // namespace fuzzing
