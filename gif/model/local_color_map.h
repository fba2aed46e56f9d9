#pragma once
// A frame's local colour table.

#include "gif/model/color_map.h"

namespace gifimage {

class TGIFFrame;

class TGIFLocalColorMap : public TGIFColorMap {
public:
    explicit TGIFLocalColorMap(TGIFFrame* owner) : OwnerFrame_(owner) {}
    ~TGIFLocalColorMap() override;
    std::string ClassName() const override { return "TGIFLocalColorMap"; }

    TGIFFrame* OwnerFrame() const { return OwnerFrame_; }

    void ReportWarning(std::uint8_t severity, const std::string& message) override;
    void CountUsage(TColorUsage& usage) const override;
    void RemapPixels(const TColorRemap& map) override;
    bool SortByUsage() override { return SortEntriesByUsage(); }
    // Discards the frame's device palette.
    void ColorsChanged() override;

private:
    TGIFFrame* OwnerFrame_;
};

} // namespace gifimage
