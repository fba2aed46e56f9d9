#pragma once
// giflib, the peer most benchmarks time us against: whole files read from memory (DGifOpen
// with a reader over the bytes), never through the file system.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gif_lib.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace benchpeer {

struct TGifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using TSlurpedGif = std::unique_ptr<GifFileType, TGifCloser>;

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole file decoded by DGifSlurp from the bytes; null when giflib cannot read all of it.
inline TSlurpedGif SlurpGif(const std::vector<std::uint8_t>& bytes) {
    struct TReader {
        const std::vector<std::uint8_t>* Bytes;
        std::size_t Position;
    } reader{&bytes, 0};
    const InputFunc read = [](GifFileType* gif, GifByteType* buffer, int count) {
        auto* source = static_cast<TReader*>(gif->UserData);
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count),
                                                    source->Bytes->size() - source->Position);
        std::memcpy(buffer, source->Bytes->data() + source->Position, n);
        source->Position += n;
        return static_cast<int>(n);
    };
    int error = 0;
    TSlurpedGif gif(DGifOpen(&reader, read, &error));
    // The reader is not needed after the slurp: closing reads nothing.
    if (!gif || DGifSlurp(gif.get()) != GIF_OK)
        return nullptr;
    return gif;
}

} // namespace benchpeer
