#pragma once
// TDIBWriter: fills a bitmap row by row. The rows are built aside in the bitmap's own layout
// (8 bits with a 256-entry colour table taken from a palette, or 24 bits), top row first, and
// Commit hands them to the bitmap in one step, as loading a BMP file of them would, without
// copying them. Nothing is allocated before the first row is asked for, and the bitmap is not
// touched before Commit.
//
// Use: construct, write every row through ScanRow, Commit. A writer destroyed without Commit
// (an error on the way) leaves the bitmap as it was.

#include <cstdint>
#include <optional>

#include "gif/raster/aligned_row_bytes.h"
#include "gif/raster/dib.h"
#include "host/core/gdi_objects.h"
#include "host/graphics/surface.h"

namespace gifimage {

class TDIBWriter : public TDIB {
public:
    // format is pf8bit or pf24bit, else GIFException "Unsupported PixelFormat"; a width or
    // height below 1 raises "Invalid image dimensions". The palette (pf8bit only) stays the
    // caller's; its entries are read when the first row is asked for.
    TDIBWriter(host::TBitmap& bitmap, host::TPixelFormat format, int width, int height,
               host::gdi::HPALETTE palette);
    std::string ClassName() const override { return "TDIBWriter"; }

    // Row 0 is the top row of the picture. Raises EInvalidGraphicOperation for a row outside
    // 0 .. height - 1, and EOutOfMemory "Failed to allocate memory for GIF DIB" when the rows
    // cannot be had.
    std::uint8_t* ScanRow(int row) override;

    // Hands the rows to the bitmap; does nothing when no row was ever asked for. The writer
    // holds no rows afterwards: a row asked for later starts a new, zeroed picture.
    void Commit();

    int DibWidth() const { return DibWidth_; }
    int DibHeight() const { return DibHeight_; }
    int RowBytes() const { return AlignedRowBytes(DibWidth_, BitsPerPixel(), 32); }

private:
    int BitsPerPixel() const;
    void BuildRows();
    std::vector<host::gdi::RGBQUAD> ColorTable() const;

    // Zeroed when made, so that the padding at the end of each row is the same in every
    // picture.
    std::optional<host::gdi::Surface> Rows_;
    host::gdi::HPALETTE DibPalette_;
    int DibHeight_;
    int DibWidth_;
};

} // namespace gifimage
