#pragma once
// An extension whose label no registered class reads. Decoders may skip extensions they do
// not know, and real files carry such blocks, so it is kept instead of failing the whole
// image: the label and the data sub-blocks are stored as read and written back byte for byte.

#include "gif/model/data_blocks.h"
#include "gif/model/extension.h"

namespace gifimage {

class TGIFUnknownExtension : public TGIFExtension {
public:
    // Its label is the one read, not the class's.
    static const TGIFExtensionClass ClassInfo;

    using TGIFExtension::TGIFExtension;
    const TGIFExtensionClass& Class() const override { return ClassInfo; }
    std::uint8_t ExtensionLabel() const override { return Label_; }
    void SetExtensionLabel(std::uint8_t label) { Label_ = label; }

    const TGIFBlockList& DataBlocks() const { return DataBlocks_; }

    void SaveToStream(host::TStream& stream) override;
    void LoadFromStream(host::TStream& stream) override;

private:
    std::uint8_t Label_ = 0;
    TGIFBlockList DataBlocks_;
};

} // namespace gifimage
