#pragma once
// TDIBWriter: fills a bitmap row by row. The rows are built aside as an uncompressed BMP
// picture (8 bits with a 256-entry colour table taken from a palette, or 24 bits), stored
// bottom row first, and Commit loads that picture into the bitmap in one step. Nothing is
// allocated before the first row is asked for, and the bitmap is not touched before Commit.
//
// Use: construct, write every row through ScanRow, Commit. A writer destroyed without Commit
// (an error on the way) leaves the bitmap as it was.

#include <cstdint>
#include <memory>

#include "gif/raster/dib.h"
#include "host/core/gdi_objects.h"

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

    // Loads the rows into the bitmap; does nothing when no row was ever asked for. The rows
    // stay, so a second Commit loads the same picture again.
    void Commit();

    int DibWidth() const { return DibWidth_; }
    int DibHeight() const { return DibHeight_; }
    int RowBytes() const { return RowBytes_; }

private:
    void EnsureDib();
    void BuildDib();
    void FillHeader();
    void FillColorTable(std::uint8_t* table);
    void FreeDib();

    std::unique_ptr<std::uint8_t[]> HeaderBlock_; // info header, then the colour table
    std::unique_ptr<std::uint8_t[]> PixelBlock_;
    int HeaderBytes_ = 0;
    std::int64_t PixelBlockBytes_ = 0;
    host::gdi::HPALETTE DibPalette_;
    int DibHeight_;
    int DibWidth_;
    int RowBytes_ = 0;
};

} // namespace gifimage
