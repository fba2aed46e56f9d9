#pragma once
// The global colour table, held by the header; used by every frame without a local table.

#include "gif/model/color_map.h"

namespace gifimage {

class TGIFHeader;

class TGIFGlobalColorMap : public TGIFColorMap {
public:
    explicit TGIFGlobalColorMap(TGIFHeader* owner) : OwnerHeader_(owner) {}
    ~TGIFGlobalColorMap() override;
    std::string ClassName() const override { return "TGIFGlobalColorMap"; }

    TGIFHeader* OwnerHeader() const { return OwnerHeader_; }

    void ReportWarning(std::uint8_t severity, const std::string& message) override;
    // Counts the pixels of every frame whose effective table is this one.
    void CountUsage(TColorUsage& usage) const override;
    void RemapPixels(const TColorRemap& map) override;
    // Sorts only when the image has frames; the background index is not renumbered.
    bool SortByUsage() override;
    // Discards the image's palette.
    void ColorsChanged() override;

private:
    TGIFHeader* OwnerHeader_;
};

} // namespace gifimage
