#pragma once
// TBitmapRowReader: the rows of a bitmap as the colour engines read true-colour pictures
// (blue, green, red, top row first). The bitmap is converted to 24 bits in place and stays so.

#include "gif/color/row_reader.h"
#include "gif/raster/dib_reader.h"

namespace gifimage {

class TBitmapRowReader final : public TRowReader {
public:
    explicit TBitmapRowReader(host::TBitmap& bitmap) : Reader_(bitmap, host::pf24bit) {}

    int Width() const override { return Reader_.DibBitmap().Width(); }
    int Height() const override { return Reader_.DibBitmap().Height(); }
    const std::uint8_t* ScanRow(int row) override { return Reader_.ScanRow(row); }

private:
    TDIBReader Reader_;
};

} // namespace gifimage
