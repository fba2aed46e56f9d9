#pragma once
// Raw data sub-blocks kept as they were read, for blocks whose content we do not interpret.

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/stream.h"

namespace gifimage {

// One raw data sub-block.
struct TGIFBlock {
    explicit TGIFBlock(std::uint8_t byteCount) : Bytes(byteCount, 0) {}
    std::uint8_t ByteCount() const { return static_cast<std::uint8_t>(Bytes.size()); }
    void WriteSubBlock(host::TStream& stream) const;
    void ReadSubBlockData(host::TStream& stream);
    std::vector<std::uint8_t> Bytes;
};

using TGIFBlockList = std::vector<std::unique_ptr<TGIFBlock>>;

// Writes every block, then the terminator.
void WriteDataBlocks(host::TStream& stream, const TGIFBlockList& blocks);
// Replaces blocks with the sub-blocks at the stream's position, through their terminator (or
// the end of the stream); a sub-block cut short raises "Premature end of data".
void ReadDataBlocks(host::TStream& stream, TGIFBlockList& blocks);
// Moves past the sub-blocks at the stream's position through their terminator; false when the
// stream ends first.
bool SkipDataBlocks(host::TStream& stream);

} // namespace gifimage
