#pragma once
// A frame's local colour table; the frame is its user.

#include "gif/model/color_map.h"

namespace gifimage {

class TGIFLocalColorMap : public TGIFColorMap {
public:
    explicit TGIFLocalColorMap(TColorTableUser* frame) : TGIFColorMap(frame) {}
    ~TGIFLocalColorMap() override;
    std::string ClassName() const override { return "TGIFLocalColorMap"; }
};

} // namespace gifimage
