#include "gif/model/data_blocks.h"

#include "gif/base/stream_utils.h"

namespace gifimage {

void TGIFBlock::WriteSubBlock(host::TStream& stream) const {
    WriteByteTo(stream, ByteCount());
    stream.WriteBuffer(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
}

void TGIFBlock::ReadSubBlockData(host::TStream& stream) {
    ReadExact(stream, Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
}

void WriteDataBlocks(host::TStream& stream, const TGIFBlockList& blocks) {
    for (const auto& block : blocks)
        block->WriteSubBlock(stream);
    WriteByteTo(stream, 0);
}

void ReadDataBlocks(host::TStream& stream, TGIFBlockList& blocks) {
    blocks.clear();
    std::uint8_t length = 0;
    while (stream.Read(&length, 1) == 1 && length != 0) {
        auto block = std::make_unique<TGIFBlock>(length);
        block->ReadSubBlockData(stream);
        blocks.push_back(std::move(block));
    }
}

bool SkipDataBlocks(host::TStream& stream) {
    std::uint8_t length = 0;
    std::uint8_t skipped[255];
    while (stream.Read(&length, 1) == 1) {
        if (length == 0)
            return true;
        if (stream.Read(skipped, length) != length)
            return false;
    }
    return false;
}

} // namespace gifimage
