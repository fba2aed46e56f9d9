// Filling a frame's pixels and local colour table from the rows of its bitmap: indexed rows
// are copied with their colour table, true-colour rows are indexed colour by colour.

#include <array>
#include <cstring>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/importing/frame_importer.h"
#include "gif/raster/dib.h"
#include "gif/reduce/pixel_mask.h"
#include "host/core/mul_div.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

namespace {

// A 1-bit device bitmap has no colour table: its bits are black and white.
void LoadIndexedColors(TGIFColorMap& map, host::TBitmap& bitmap) {
    map.LoadFromPalette(bitmap.GetPalette());
    if (map.EntryCount() == 0 && bitmap.PixelFormat() == host::pf1bit) {
        map.AppendColor(host::clBlack);
        map.AppendColor(host::clWhite);
    }
}

} // namespace

// Every 32 rows, so that the notification costs nothing next to the rows.
void TFrameImporter::CopyProgress(int y) {
    if (y % 32 == 0)
        ConversionProgress(host::TProgressStage::psRunning,
                           host::win::MulDiv(y, 100, Frame_.FrameHeight()), false);
}

void TFrameImporter::CopyIndices8(TDIB& reader, std::uint8_t* pixels) {
    host::TBitmap& bitmap = reader.DibBitmap();
    if (bitmap.HandleType() == host::bmDIB)
        Frame_.LocalColorMap().LoadFromDIBColorTable(bitmap.Canvas().Handle());
    else
        Frame_.LocalColorMap().LoadFromPalette(bitmap.GetPalette());
    const int width = Frame_.FrameWidth();
    for (int y = 0; y < Frame_.FrameHeight(); ++y) {
        CopyProgress(y);
        std::memcpy(pixels + std::int64_t{y} * width, reader.ScanRow(y),
                    static_cast<std::size_t>(width));
    }
}

// Rows of 1 or 4 bits a pixel, the leftmost pixel in the most significant bits of a byte.
void TFrameImporter::CopyPackedIndices(TDIB& reader, int bits, std::uint8_t* pixels) {
    LoadIndexedColors(Frame_.LocalColorMap(), reader.DibBitmap());
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    const int width = Frame_.FrameWidth();
    for (int y = 0; y < Frame_.FrameHeight(); ++y) {
        CopyProgress(y);
        const std::uint8_t* row = reader.ScanRow(y);
        std::uint8_t* to = pixels + std::int64_t{y} * width;
        for (int x = 0; x < width; ++x)
            to[x] = static_cast<std::uint8_t>(row[x / perByte] >> (8 - bits * (x % perByte + 1)) &
                                              mask);
    }
}

// The table is built from the colours in the order they are met. Eight recent colours are
// remembered, searched from the last one backwards, so that flat areas and short runs of a
// few colours never reach the table's own search. Pixels left out get index 0: they are made
// transparent afterwards.
void TFrameImporter::IndexTrueColor(TDIB& reader, const TPixelMask* leftOut, std::uint8_t* pixels) {
    struct Slot {
        std::uint32_t Key; // blue | green << 8 | red << 16; 0 marks an empty slot
        std::uint8_t Index;
    };
    constexpr std::uint32_t kUsed = 1u << 24; // sets every stored key apart from an empty slot
    std::array<Slot, 8> cache{};
    int current = 0;
    Frame_.LocalColorMap().RemoveAll();
    const int width = Frame_.FrameWidth();
    for (int y = 0; y < Frame_.FrameHeight(); ++y) {
        CopyProgress(y);
        const std::uint8_t* row = reader.ScanRow(y);
        const std::uint8_t* out = leftOut != nullptr ? leftOut->Row(y) : nullptr;
        std::uint8_t* to = pixels + std::int64_t{y} * width;
        for (int x = 0; x < width; ++x, row += 3) {
            if (out != nullptr && out[x] != 0) {
                to[x] = 0;
                continue;
            }
            const std::uint32_t key = (row[0] | row[1] << 8 | row[2] << 16) | kUsed;
            int slot = current;
            bool hit = false;
            do {
                if (cache[slot].Key == 0)
                    break;
                if (cache[slot].Key == key) {
                    hit = true;
                    break;
                }
                slot = (slot + 7) % 8;
            } while (slot != current);
            if (hit) {
                to[x] = cache[slot].Index;
                current = slot;
                continue;
            }
            const auto index = static_cast<std::uint8_t>(
                Frame_.LocalColorMap().FindOrAppendColor(TripleToColor(row[2], row[1], row[0])));
            to[x] = index;
            current = (current + 1) % 8;
            cache[current] = {key, index};
        }
    }
}

} // namespace gifimage
