#include "gif/raster/dib_writer.h"

#include <new>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/device_context.h"
#include "host/graphics/palette.h"

namespace gifimage {

namespace {

constexpr int kTableEntries = 256;

} // namespace

TDIBWriter::TDIBWriter(host::TBitmap& bitmap, host::TPixelFormat format, int width, int height,
                       host::gdi::HPALETTE palette)
    : TDIB(bitmap, format), DibPalette_(palette), DibHeight_(height), DibWidth_(width) {
    if (format != host::pf8bit && format != host::pf24bit)
        RaiseGIFError(messages::sUnsupportedBitmap);
    if (width < 1 || height < 1)
        RaiseGIFError(messages::sInvalidBitmap);
}

int TDIBWriter::BitsPerPixel() const {
    return DibFormat() == host::pf8bit ? 8 : 24;
}

// The palette's entries, then black entries up to 256.
std::vector<host::gdi::RGBQUAD> TDIBWriter::ColorTable() const {
    std::vector<host::gdi::RGBQUAD> table(kTableEntries, host::gdi::RGBQUAD{0, 0, 0, 0});
    if (DibPalette_ == 0)
        return table;
    host::gdi::PALETTEENTRY entries[kTableEntries];
    const unsigned count = host::gdi::GetPaletteEntries(DibPalette_, 0, kTableEntries, entries);
    for (unsigned i = 0; i < count; ++i)
        table[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    return table;
}

void TDIBWriter::BuildRows() {
    try {
        Rows_.emplace(DibWidth_, DibHeight_, BitsPerPixel(),
                      DibFormat() == host::pf8bit ? ColorTable()
                                                  : std::vector<host::gdi::RGBQUAD>{});
    } catch (const std::bad_alloc&) {
        throw host::EOutOfMemory(messages::sOutOfMemDIB);
    } catch (const host::EOutOfMemory&) {
        // A picture beyond what a surface may hold.
        throw host::EOutOfMemory(messages::sOutOfMemDIB);
    }
}

std::uint8_t* TDIBWriter::ScanRow(int row) {
    if (!Rows_)
        BuildRows();
    if (row < 0 || row >= DibHeight_)
        throw host::EInvalidGraphicOperation(messages::sScanLine);
    host::gdi::GdiFlush();
    return Rows_->Row(row);
}

void TDIBWriter::Commit() {
    if (!Rows_)
        return;
    DibBitmap().LoadFromSurface(std::move(*Rows_));
    Rows_.reset();
}

} // namespace gifimage
