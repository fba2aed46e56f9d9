#include "gif/model/unknown_app_extension.h"

#include "gif/model/stream_utils.h"

namespace gifimage {

const TGIFExtensionClass TGIFUnknownAppExtension::ClassInfo = {
    "TGIFUnknownAppExtension", 0xFF,
    [](TGIFSubImage* frame) -> TGIFExtension* { return new TGIFUnknownAppExtension(frame); },
    ResolveApplicationClass};

void TGIFBlock::WriteSubBlock(host::TStream& stream) const {
    WriteByteTo(stream, ByteCount());
    stream.Write(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
}

void TGIFBlock::ReadSubBlockData(host::TStream& stream) {
    ReadExact(stream, Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
}

void TGIFUnknownAppExtension::WriteAppData(host::TStream& stream) {
    for (const auto& block : DataBlocks_)
        block->WriteSubBlock(stream);
    WriteByteTo(stream, 0);
}

void TGIFUnknownAppExtension::ReadAppData(host::TStream& stream) {
    DataBlocks_.clear();
    std::uint8_t length = 0;
    while (stream.Read(&length, 1) == 1 && length != 0) {
        auto block = std::make_unique<TGIFBlock>(length);
        block->ReadSubBlockData(stream);
        DataBlocks_.push_back(std::move(block));
    }
}

} // namespace gifimage
