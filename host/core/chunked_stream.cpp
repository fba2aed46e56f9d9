#include "host/core/chunked_stream.h"

#include <algorithm>
#include <cstring>

#include "host/core/exceptions.h"

namespace host {

namespace {

// A megabyte: little left over at the end, few chunks for a large input.
constexpr std::int64_t kChunkBytes = std::int64_t{1} << 20;

} // namespace

TChunkedStream::TChunkedStream(TStream& source, std::int64_t maxBytes,
                               const std::string& tooLarge) {
    for (;;) {
        const std::int64_t used = Size_ % kChunkBytes;
        if (used == 0)
            Chunks_.push_back(std::make_unique<std::uint8_t[]>(kChunkBytes));
        const std::int64_t n = source.Read(Chunks_.back().get() + used, kChunkBytes - used);
        if (n <= 0)
            break;
        Size_ += n;
        if (Size_ > maxBytes)
            throw EStreamError(tooLarge);
    }
}

std::int64_t TChunkedStream::Read(void* buffer, std::int64_t count) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::int64_t done = 0;
    while (done < count && Pos_ < Size_) {
        const std::int64_t offset = Pos_ % kChunkBytes;
        const std::int64_t n = std::min({count - done, kChunkBytes - offset, Size_ - Pos_});
        std::memcpy(bytes + done,
                    Chunks_[static_cast<std::size_t>(Pos_ / kChunkBytes)].get() + offset,
                    static_cast<std::size_t>(n));
        done += n;
        Pos_ += n;
    }
    return done;
}

std::int64_t TChunkedStream::Write(const void*, std::int64_t) {
    throw EStreamError("Can't write to a read-only stream");
}

std::int64_t TChunkedStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                              : origin == TSeekOrigin::soCurrent ? Pos_
                                                                 : Size_;
    Pos_ = std::max<std::int64_t>(base + offset, 0);
    return Pos_;
}

void TChunkedStream::SetSize(std::int64_t) {
    throw EStreamError("Can't write to a read-only stream");
}

} // namespace host
