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
    // Counts the pixels of every frame whose effective table is this one, and the other
    // colours of the file that point into it: the screen's background colour and the colours
    // of plain text. Those count as used, so a sort neither drops nor loses them.
    void CountUsage(TColorUsage& usage) const override;
    // Renumbers those pixels, their transparent indices, the background index and the text
    // colours.
    void RemapPixels(const TColorRemap& map) override;
    // Renumbers only what points into the table from outside the pixels: the background index
    // and the text colours. A background index beyond the table stands for entry 0, which it
    // shows.
    void RemapBackgroundAndText(const TColorRemap& map);
    // Sorts only when the image has frames.
    bool SortByUsage() override;
    // Discards the image's palette.
    void ColorsChanged() override;

private:
    TGIFHeader* OwnerHeader_;
};

} // namespace gifimage
