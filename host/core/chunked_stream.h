#pragma once
// TChunkedStream: all that a source stream gives until its end, held in memory in chunks of one
// size, for input that cannot seek (a pipe) and readers that must. Holding N bytes takes N and
// at most one chunk more, and growing never moves what is held: a growing contiguous buffer
// needs its old and its new block at once, up to three times the input while it moves.
// Read-only once made.

#include <memory>
#include <vector>

#include "host/core/stream.h"

namespace host {

class TChunkedStream : public TStream {
public:
    // Reads source from its position to its end. Raises EStreamError with tooLarge as its
    // message as soon as more than maxBytes arrive.
    TChunkedStream(TStream& source, std::int64_t maxBytes, const std::string& tooLarge);

    std::string ClassName() const override { return "TChunkedStream"; }
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override; // raises EStreamError
    // A position before the start is clamped; one past the end is allowed (reads give nothing).
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override; // raises EStreamError
    std::int64_t Size() override { return Size_; }

private:
    std::vector<std::unique_ptr<std::uint8_t[]>> Chunks_;
    std::int64_t Size_ = 0;
    std::int64_t Pos_ = 0;
};

} // namespace host
