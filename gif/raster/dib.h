#pragma once
// TDIB: row access to the pixels of a bitmap in one pixel format. The reader works on the
// bitmap's own rows; the writer builds the rows aside and hands them to the bitmap when it is
// destroyed. One TDIB serves one pass over one bitmap.

#include <cstdint>
#include <string>

#include "host/core/object.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

class TDIB : public host::TObject {
public:
    // The bitmap stays the caller's and must outlive this object.
    TDIB(host::TBitmap& bitmap, host::TPixelFormat format)
        : DibBitmap_(bitmap), DibFormat_(format) {}
    std::string ClassName() const override { return "TDIB"; }

    // The bytes of one row, top row 0, in the layout of DibFormat().
    virtual std::uint8_t* ScanRow(int row) = 0;

    host::TBitmap& DibBitmap() const { return DibBitmap_; }
    host::TPixelFormat DibFormat() const { return DibFormat_; }

private:
    host::TBitmap& DibBitmap_;
    host::TPixelFormat DibFormat_;
};

} // namespace gifimage
