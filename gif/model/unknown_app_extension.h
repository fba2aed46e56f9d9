#pragma once
// An application extension of an application we do not know: its data sub-blocks are kept as
// they were read and written back byte for byte.

#include <cstdint>
#include <memory>
#include <vector>

#include "gif/model/application_extension.h"

namespace gifimage {

// One raw data sub-block.
struct TGIFBlock {
    explicit TGIFBlock(std::uint8_t byteCount) : Bytes(byteCount, 0) {}
    std::uint8_t ByteCount() const { return static_cast<std::uint8_t>(Bytes.size()); }
    void WriteSubBlock(host::TStream& stream) const;
    void ReadSubBlockData(host::TStream& stream);
    std::vector<std::uint8_t> Bytes;
};

class TGIFUnknownAppExtension : public TGIFApplicationExtension {
public:
    static const TGIFExtensionClass ClassInfo;

    using TGIFApplicationExtension::TGIFApplicationExtension;
    const TGIFExtensionClass& Class() const override { return ClassInfo; }

    const std::vector<std::unique_ptr<TGIFBlock>>& DataBlocks() const { return DataBlocks_; }

    void WriteAppData(host::TStream& stream) override;
    void ReadAppData(host::TStream& stream) override;

private:
    std::vector<std::unique_ptr<TGIFBlock>> DataBlocks_;
};

} // namespace gifimage
