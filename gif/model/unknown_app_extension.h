#pragma once
// An application extension of an application we do not know: its data sub-blocks are kept as
// they were read and written back byte for byte.

#include "gif/model/application_extension.h"
#include "gif/model/data_blocks.h"

namespace gifimage {

class TGIFUnknownAppExtension : public TGIFApplicationExtension {
public:
    static const TGIFExtensionClass ClassInfo;

    using TGIFApplicationExtension::TGIFApplicationExtension;
    const TGIFExtensionClass& Class() const override { return ClassInfo; }

    const TGIFBlockList& DataBlocks() const { return DataBlocks_; }

    void WriteAppData(host::TStream& stream) override { WriteDataBlocks(stream, DataBlocks_); }
    void ReadAppData(host::TStream& stream) override { ReadDataBlocks(stream, DataBlocks_); }

private:
    TGIFBlockList DataBlocks_;
};

} // namespace gifimage
