#include "gif/codec/lzw_reach.h"

#include <algorithm>
#include <limits>

namespace gifimage {

namespace {

constexpr std::int64_t kLongestString = 4096;

} // namespace

std::int64_t ReachablePixels(std::int64_t dataBytes, int minCodeSize) {
    const int codeBits = std::clamp(minCodeSize, 0, 11) + 1;
    const std::int64_t codes = dataBytes * 8 / codeBits;
    // Codes 1 .. n stand for at most 1 .. n pixels; beyond the longest string each adds that.
    const std::int64_t rising = std::min(codes, kLongestString);
    return rising * (rising + 1) / 2 + (codes - rising) * kLongestString;
}

namespace {

// Walks the image data at the stream's position by its sub-block lengths to its end, or until
// its codes can reach enough pixels; the position is kept. The extent is what the walk passed.
TCodedDataExtent WalkCodedData(host::TStream& stream, std::int64_t enough) {
    const std::int64_t start = stream.Position();
    std::uint8_t minCodeSize = 0;
    std::int64_t dataBytes = 0;
    std::int64_t end = start;
    if (stream.Read(&minCodeSize, 1) == 1) {
        // Asked once: a stream may work out its size by seeking.
        const std::int64_t size = stream.Size();
        std::uint8_t length = 0;
        while (stream.Read(&length, 1) == 1 && length != 0) {
            const std::int64_t left = size - stream.Position();
            dataBytes += std::min<std::int64_t>(length, left);
            if (left <= length) {
                stream.Seek(0, host::TSeekOrigin::soEnd);
                break;
            }
            stream.Seek(length, host::TSeekOrigin::soCurrent);
            if (ReachablePixels(dataBytes, minCodeSize) >= enough)
                break;
        }
        end = stream.Position();
    }
    stream.SetPosition(start);
    return {end - start, ReachablePixels(dataBytes, minCodeSize)};
}

} // namespace

TCodedDataExtent MeasureCodedData(host::TStream& stream) {
    return WalkCodedData(stream, std::numeric_limits<std::int64_t>::max());
}

std::int64_t ReachablePixelsUpTo(host::TStream& stream, std::int64_t wanted) {
    return std::min(wanted, WalkCodedData(stream, wanted).ReachablePixels);
}

} // namespace gifimage
