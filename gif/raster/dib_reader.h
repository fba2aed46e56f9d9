#pragma once
// TDIBReader: reads (and may change) the rows of a bitmap in a pixel format of the caller's
// choice. Construction converts the bitmap to that format in place, and the conversion stays
// after the reader is gone: the rows handed out are the bitmap's own.

#include "gif/raster/dib.h"

namespace gifimage {

class TDIBReader : public TDIB {
public:
    TDIBReader(host::TBitmap& bitmap, host::TPixelFormat format);
    std::string ClassName() const override { return "TDIBReader"; }

    // The bitmap checks the row: outside the picture it raises EInvalidGraphicOperation.
    std::uint8_t* ScanRow(int row) override;
};

} // namespace gifimage
