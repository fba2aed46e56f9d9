#pragma once
// TGIFTrailer: the single byte ";" that ends a GIF stream. Loading and saving make one, use it
// once and drop it: it is not kept in the document.

#include "gif/model/block_introducers.h"
#include "gif/model/item.h"

namespace gifimage {

class TGIFTrailer : public TGIFItem {
public:
    using TGIFItem::TGIFItem;
    std::string ClassName() const override { return "TGIFTrailer"; }

    void SaveToStream(host::TStream& stream) override;
    // A byte other than ";" warns "Invalid Image trailer"; the end of the stream is accepted.
    void LoadFromStream(host::TStream& stream) override;
};

} // namespace gifimage
