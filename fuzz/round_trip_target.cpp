// Whatever loads is written again with both encoders and read back: the same images, bounds,
// colour tables, extensions and pixels. Writing may not refuse anything that loaded. Read and
// written on worker threads from the first frame, the bytes give the same image, partial result
// and written bytes as on the calling thread alone.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "gif/base/settings.h"
#include "gif/model/color_map.h"
#include "gif/model/extension.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"

namespace fuzzing {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Coding on workers runs the same codecs as the serial path, with hand-offs around them; it
// costs about half again each input's time, so only one input in so many takes it.
constexpr std::size_t kThreadedSample = 4;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

template <typename Saved> Bytes SavedBytes(Saved& item) {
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

// An image as a file holds it: each image with the extensions that stand before it, then the
// extensions after the last image. A frame without pixels (extensions with no image after
// them) writes only its extensions, which the next frame's reader takes as its own: the file
// is the same, the grouping into frames is not.
struct TImageBlock {
    Bytes Extensions;
    Bytes Image; // bounds, interlacing, local table and pixels
    friend bool operator==(const TImageBlock&, const TImageBlock&) = default;
};

void AppendValue(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::vector<TImageBlock> Blocks(gifimage::TGIFImage& image) {
    std::vector<TImageBlock> blocks;
    Bytes pending;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        gifimage::TGIFSubImage& frame = *image.Frames().FrameAt(i);
        const Bytes own = ExtensionBytes(frame);
        pending.insert(pending.end(), own.begin(), own.end());
        if (frame.IsEmpty())
            continue;
        TImageBlock block{std::move(pending), {}};
        pending.clear();
        for (const int value : {frame.FrameLeft(), frame.FrameTop(), frame.FrameWidth(),
                                frame.FrameHeight(), int{frame.IsInterlaced()}})
            AppendValue(block.Image, value);
        const Bytes table = FileTable(frame.LocalColorMap());
        block.Image.insert(block.Image.end(), table.begin(), table.end());
        block.Image.insert(block.Image.end(), frame.Pixels(), frame.Pixels() + frame.PixelBytes());
        blocks.push_back(std::move(block));
    }
    blocks.push_back({std::move(pending), {}});
    return blocks;
}

void CheckSameFrames(gifimage::TGIFImage& original, gifimage::TGIFImage& copy) {
    Check(FileTable(copy.GlobalColorMap()) == FileTable(original.GlobalColorMap()));
    Check(Blocks(copy) == Blocks(original));
}

void WriteAndReadBack(gifimage::TGIFImage& image, gifimage::TGIFEncoding encoding) {
    image.SetEncoding(encoding);
    host::TMemoryStream saved;
    image.SaveToStream(saved);
    gifimage::TGIFImage again;
    Check(LoadInput(again, saved.Memory(), static_cast<std::size_t>(saved.Size())));
    CheckSameFrames(image, again);
}

// Runs code with the frames coded on worker threads however few pixels the image has.
template <typename Code> auto OnWorkers(const Code& code) {
    const std::int64_t minimum = gifimage::MinThreadedPixels;
    gifimage::MinThreadedPixels = 0;
    const auto result = code();
    gifimage::MinThreadedPixels = minimum;
    return result;
}

void CheckSameOnWorkers(gifimage::TGIFImage& image, bool loaded, const std::uint8_t* data,
                        std::size_t size) {
    gifimage::TGIFImage threaded;
    threaded.SetThreadCount(3);
    Check(OnWorkers([&] { return LoadInput(threaded, data, size); }) == loaded);
    Check(Blocks(threaded) == Blocks(image));
    if (!loaded || image.Empty())
        return;
    Check(OnWorkers([&] { return SavedBytes(threaded); }) == SavedBytes(image));
}

} // namespace

void RoundTrip(const std::uint8_t* data, std::size_t size) {
    gifimage::TGIFImage image;
    image.SetThreadCount(1);
    const bool loaded = LoadInput(image, data, size);
    if (size % kThreadedSample == 0)
        CheckSameOnWorkers(image, loaded, data, size);
    // An image without frames has nothing to write: saving it refuses, as it should.
    if (!loaded || image.Empty())
        return;
    try {
        WriteAndReadBack(image, gifimage::encLZW);
        // The optimiser's codes: full tables kept, cleared later or at once, whichever is
        // smallest.
        image.SetSmallestCodes(true);
        WriteAndReadBack(image, gifimage::encLZW);
        image.SetSmallestCodes(false);
        WriteAndReadBack(image, gifimage::encRunLength);
    } catch (const host::Exception&) {
        std::abort();
    }
}

} // namespace fuzzing
