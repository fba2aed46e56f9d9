// Imports whatever reads as a picture of another kind: the bytes are read as a BMP file, as an
// icon file and as a metafile, and each that loads is imported as a GIF frame with a colour
// reduction and dithering, which must give a frame of the picture's size; the frame is then
// written and read back.

#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/icon.h"
#include "host/graphics/metafile.h"

namespace fuzzing {

namespace {

// Keeps single inputs small enough that the fuzzer explores instead of allocating.
constexpr int kSideLimit = 512;

template <typename Graphic> void Import(const std::uint8_t* data, std::size_t size) {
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
    host::TMemoryStream saved;
    image.SaveToStream(saved);
    gifimage::TGIFImage again;
    if (!LoadInput(again, saved.Memory(), static_cast<std::size_t>(saved.Size())))
        std::abort();
}

} // namespace

void ImportPicture(const std::uint8_t* data, std::size_t size) {
    Import<host::TBitmap>(data, size);
    Import<host::TIcon>(data, size);
    Import<host::TMetafile>(data, size);
}

} // namespace fuzzing
