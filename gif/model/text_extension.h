#pragma once
// The plain text extension (label 0x01): a text grid drawn over the frame, and its lines.

#include <cstdint>

#include "gif/model/extension.h"
#include "host/core/string_list.h"

namespace gifimage {

#pragma pack(push, 1)
struct TPlainTextBlock {
    std::uint8_t BlockSize;
    std::uint16_t Left;
    std::uint16_t Top;
    std::uint16_t Width;
    std::uint16_t Height;
    std::uint8_t CellWidth;
    std::uint8_t CellHeight;
    std::uint8_t TextFGColorIndex;
    std::uint8_t TextBGColorIndex;
};
#pragma pack(pop)
static_assert(sizeof(TPlainTextBlock) == 13);

class TGIFTextExtension : public TGIFExtension {
public:
    static const TGIFExtensionClass ClassInfo;

    using TGIFExtension::TGIFExtension;
    const TGIFExtensionClass& Class() const override { return ClassInfo; }

    TPlainTextBlock& Header() { return Header_; }
    const TPlainTextBlock& Header() const { return Header_; }
    host::TStringList& Lines() { return Lines_; }
    const host::TStringList& Lines() const { return Lines_; }

    void SaveToStream(host::TStream& stream) override;
    void LoadFromStream(host::TStream& stream) override;

private:
    TPlainTextBlock Header_{12, 0, 0, 0, 0, 0, 0, 0, 0};
    host::TStringList Lines_;
};

} // namespace gifimage
