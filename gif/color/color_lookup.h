#pragma once
// TColorLookup: tells which palette index stands for a colour, and which colour that index has.
// The dither engines ask once per pixel, so the lookups answer without allocating.

#include <cstdint>
#include <string>

#include "host/core/gdi_objects.h"
#include "host/core/object.h"

namespace gifimage {

class TColorLookup : public host::TObject {
public:
    // The palette is read during construction only and stays the caller's; the base ignores it.
    explicit TColorLookup(host::gdi::HPALETTE palette);
    std::string ClassName() const override { return "TColorLookup"; }

    // Number of colours of the lookup's palette; 0 means the lookup cannot be used.
    int ColorCount() const { return ColorCount_; }

    // The palette index for (red, green, blue); the out-values receive the colour of that
    // entry. The in-values are copies, so callers may pass the same storage for in and out.
    virtual std::uint8_t MatchColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                    std::uint8_t& outRed, std::uint8_t& outGreen,
                                    std::uint8_t& outBlue) = 0;

protected:
    int ColorCount_ = 0;
};

} // namespace gifimage
