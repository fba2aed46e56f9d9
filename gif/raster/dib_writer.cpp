#include "gif/raster/dib_writer.h"

#include <cstring>
#include <new>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/raster/dib_layout.h"
#include "host/core/stream.h"
#include "host/graphics/bmp_format.h"
#include "host/graphics/device_context.h"
#include "host/graphics/palette.h"

namespace gifimage {

namespace {

constexpr int kFileHeaderBytes = sizeof(host::gdi::BITMAPFILEHEADER);
constexpr int kInfoHeaderBytes = sizeof(host::gdi::BITMAPINFOHEADER);
constexpr int kTableEntries = 256;

int BitsPerPixel(host::TPixelFormat format) {
    return format == host::pf8bit ? 8 : 24;
}

} // namespace

TDIBWriter::TDIBWriter(host::TBitmap& bitmap, host::TPixelFormat format, int width, int height,
                       host::gdi::HPALETTE palette)
    : TDIB(bitmap, format), DibPalette_(palette), DibHeight_(height), DibWidth_(width) {
    if (format != host::pf8bit && format != host::pf24bit)
        RaiseGIFError(messages::sUnsupportedBitmap);
    if (width < 1 || height < 1)
        RaiseGIFError(messages::sInvalidBitmap);
    RowBytes_ = AlignedRowBytes(width, BitsPerPixel(format), 32);
}

void TDIBWriter::EnsureDib() {
    if (!PixelBlock_)
        BuildDib();
}

void TDIBWriter::BuildDib() {
    FreeDib();
    try {
        HeaderBytes_ = kInfoHeaderBytes + (DibFormat() == host::pf8bit ? kTableEntries * 4 : 0);
        HeaderBlock_.reset(new std::uint8_t[static_cast<std::size_t>(HeaderBytes_)]());
        PixelBlockBytes_ = std::int64_t{RowBytes_} * DibHeight_;
        FillHeader();
        // Zeroed, so that the padding at the end of each row is the same in every picture.
        PixelBlock_.reset(new (std::nothrow)
                              std::uint8_t[static_cast<std::size_t>(PixelBlockBytes_)]());
        if (!PixelBlock_)
            throw host::EOutOfMemory(messages::sOutOfMemDIB);
    } catch (...) {
        FreeDib();
        throw;
    }
}

void TDIBWriter::FillHeader() {
    host::gdi::BITMAPINFOHEADER info{};
    info.biSize = kInfoHeaderBytes;
    info.biWidth = DibWidth_;
    info.biHeight = DibHeight_; // positive: the rows are stored bottom-up
    info.biPlanes = 1;
    info.biBitCount = static_cast<std::uint16_t>(BitsPerPixel(DibFormat()));
    info.biCompression = host::gdi::BI_RGB;
    if (DibFormat() == host::pf8bit) {
        info.biClrUsed = kTableEntries;
        std::uint8_t* table = HeaderBlock_.get() + kInfoHeaderBytes;
        info.biClrImportant = static_cast<std::uint32_t>(
            DibPalette_ != 0 ? host::gdi::GetPaletteEntries(DibPalette_, 0, 0, nullptr) : 0);
        FillColorTable(table);
    }
    std::memcpy(HeaderBlock_.get(), &info, sizeof info);
}

// The palette's entries, converted, then zero entries up to 256.
void TDIBWriter::FillColorTable(std::uint8_t* table) {
    std::memset(table, 0, kTableEntries * 4);
    if (DibPalette_ == 0)
        return;
    const unsigned count = host::gdi::GetPaletteEntries(
        DibPalette_, 0, kTableEntries, reinterpret_cast<host::gdi::PALETTEENTRY*>(table));
    PaletteEntriesToRgbQuads(table, static_cast<int>(count));
}

void TDIBWriter::FreeDib() {
    HeaderBlock_.reset();
    PixelBlock_.reset();
}

std::uint8_t* TDIBWriter::ScanRow(int row) {
    EnsureDib();
    if (!PixelBlock_)
        RaiseGIFError(messages::sNoDIB);
    if (row < 0 || row >= DibHeight_)
        throw host::EInvalidGraphicOperation(messages::sScanLine);
    host::gdi::GdiFlush();
    return PixelBlock_.get() + std::int64_t{DibHeight_ - 1 - row} * RowBytes_;
}

void TDIBWriter::Commit() {
    if (!PixelBlock_)
        return;
    host::gdi::BITMAPFILEHEADER file{};
    file.bfType = host::gdi::kBitmapFileType;
    file.bfSize = static_cast<std::uint32_t>(kFileHeaderBytes + HeaderBytes_ + PixelBlockBytes_);
    file.bfOffBits = static_cast<std::uint32_t>(kFileHeaderBytes + HeaderBytes_);
    host::TMemoryStream stream;
    stream.SetSize(kFileHeaderBytes + HeaderBytes_ + PixelBlockBytes_);
    stream.WriteBuffer(&file, kFileHeaderBytes);
    stream.WriteBuffer(HeaderBlock_.get(), HeaderBytes_);
    stream.WriteBuffer(PixelBlock_.get(), PixelBlockBytes_);
    stream.SetPosition(0);
    DibBitmap().LoadFromStream(stream);
}

} // namespace gifimage
