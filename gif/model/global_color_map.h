#pragma once
// The global colour table, held by the header; used by every frame without a local table, by
// the background colour and by plain text, whose document is its user.

#include "gif/model/color_map.h"

namespace gifimage {

class TGIFGlobalColorMap : public TGIFColorMap {
public:
    explicit TGIFGlobalColorMap(TColorTableUser* document) : TGIFColorMap(document) {}
    ~TGIFGlobalColorMap() override;
    std::string ClassName() const override { return "TGIFGlobalColorMap"; }
};

} // namespace gifimage
