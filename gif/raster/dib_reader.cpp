#include "gif/raster/dib_reader.h"

namespace gifimage {

TDIBReader::TDIBReader(host::TBitmap& bitmap, host::TPixelFormat format) : TDIB(bitmap, format) {
    bitmap.SetPixelFormat(format);
}

std::uint8_t* TDIBReader::ScanRow(int row) {
    return DibBitmap().ScanLine(row);
}

} // namespace gifimage
