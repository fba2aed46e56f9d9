#include "gif/codec/sub_block_writer.h"

#include <algorithm>
#include <cstring>

#include "gif/base/messages.h"
#include "host/core/exceptions.h"

namespace gifimage {

namespace {

[[noreturn]] void RefuseStreamOperation() {
    throw host::Exception(messages::sInvalidStream);
}

} // namespace

std::int64_t TGIFStream::Read(void*, std::int64_t) {
    RefuseStreamOperation();
}

std::int64_t TGIFStream::Write(const void*, std::int64_t) {
    RefuseStreamOperation();
}

std::int64_t TGIFStream::Seek(std::int64_t, host::TSeekOrigin) {
    RefuseStreamOperation();
}

void TGIFStream::SetSize(std::int64_t) {
    RefuseStreamOperation();
}

TGIFWriter::~TGIFWriter() {
    try {
        Close();
    } catch (...) {
    }
}

std::int64_t TGIFWriter::Write(const void* buffer, std::int64_t count) {
    if (count <= 0)
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::int64_t remaining = count;
    while (remaining > 0) {
        const auto room = static_cast<std::int64_t>(BlockBuffer_.size()) - BlockFill_;
        const auto chunk = std::min(room, remaining);
        std::memcpy(BlockBuffer_.data() + BlockFill_, bytes, static_cast<std::size_t>(chunk));
        BlockFill_ += static_cast<int>(chunk);
        bytes += chunk;
        remaining -= chunk;
        if (BlockFill_ > kMaxBlockData)
            EmitBlock();
    }
    return count;
}

void TGIFWriter::EmitBlock() {
    if (BlockFill_ <= 1)
        return;
    BlockBuffer_[0] = static_cast<std::uint8_t>(BlockFill_ - 1);
    Destination_.WriteBuffer(BlockBuffer_.data(), BlockFill_);
    BlockFill_ = 1;
}

void TGIFWriter::Close() {
    if (Dirty())
        EmitBlock();
}

} // namespace gifimage
