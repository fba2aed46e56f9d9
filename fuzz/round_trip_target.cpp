// Whatever loads is written again with both encoders and read back: the same frames, bounds,
// colour tables, extensions and pixels. Writing may not refuse anything that loaded.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "gif/model/color_map.h"
#include "gif/model/extension.h"
#include "gif/model/sub_image.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"

namespace fuzzing {

namespace {

using Bytes = std::vector<std::uint8_t>;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

Bytes SavedBytes(gifimage::TGIFItem& item) {
    host::TMemoryStream stream;
    item.SaveToStream(stream);
    return {stream.Memory(), stream.Memory() + stream.Size()};
}

Bytes ExtensionBytes(gifimage::TGIFSubImage& frame) {
    Bytes all;
    for (int i = 0; i < frame.Extensions().ItemCount(); ++i) {
        const Bytes one = SavedBytes(*frame.Extensions().ItemAt(i));
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

// The table as a file holds it: padded with black to a power of two.
Bytes FileTable(const gifimage::TGIFColorMap& map) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(map.Entries());
    Bytes triples(bytes, bytes + map.EntryCount() * 3);
    if (map.EntryCount() > 0)
        triples.resize(std::size_t{3} << map.BitsNeeded(), 0);
    return triples;
}

void CheckSameFrames(gifimage::TGIFImage& original, gifimage::TGIFImage& copy) {
    Check(copy.Frames().ItemCount() == original.Frames().ItemCount());
    Check(FileTable(copy.GlobalColorMap()) == FileTable(original.GlobalColorMap()));
    for (int i = 0; i < original.Frames().ItemCount(); ++i) {
        gifimage::TGIFSubImage& a = *original.Frames().FrameAt(i);
        gifimage::TGIFSubImage& b = *copy.Frames().FrameAt(i);
        Check(ExtensionBytes(a) == ExtensionBytes(b));
        Check(a.IsEmpty() == b.IsEmpty());
        if (a.IsEmpty())
            continue;
        Check(a.FrameBounds() == b.FrameBounds());
        Check(a.IsInterlaced() == b.IsInterlaced());
        Check(FileTable(a.LocalColorMap()) == FileTable(b.LocalColorMap()));
        Check(a.PixelBytes() == b.PixelBytes());
        Check(std::equal(a.Pixels(), a.Pixels() + a.PixelBytes(), b.Pixels()));
    }
}

void WriteAndReadBack(gifimage::TGIFImage& image, gifimage::TGIFEncoding encoding) {
    image.SetEncoding(encoding);
    host::TMemoryStream saved;
    image.SaveToStream(saved);
    gifimage::TGIFImage again;
    Check(LoadInput(again, saved.Memory(), static_cast<std::size_t>(saved.Size())));
    CheckSameFrames(image, again);
}

} // namespace

void RoundTrip(const std::uint8_t* data, std::size_t size) {
    gifimage::TGIFImage image;
    // An image without frames has nothing to write: saving it refuses, as it should.
    if (!LoadInput(image, data, size) || image.Empty())
        return;
    try {
        WriteAndReadBack(image, gifimage::encLZW);
        WriteAndReadBack(image, gifimage::encRunLength);
    } catch (const host::Exception&) {
        std::abort();
    }
}

} // namespace fuzzing
