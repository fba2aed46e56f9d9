#include "host/graphics/source_converter.h"

#include <algorithm>
#include <cstring>

namespace host::gdi {

namespace {

template <class Read>
void ForEachColumn(const int* columns, int first, int count, std::uint32_t* out, Read read) {
    if (columns == nullptr)
        for (int i = 0; i < count; ++i)
            out[i] = read(first + i);
    else
        for (int i = 0; i < count; ++i)
            out[i] = read(columns[i]);
}

// A run of 32-bit pixels without their unused byte, which a source's rows may hold anything in.
// Four words at a time, a block the compiler turns into one vector operation, so that the copy
// runs at the speed of a plain memory copy.
void CopyColorWords(const std::uint32_t* words, int count, std::uint32_t* out) {
    constexpr std::uint32_t kColorBits = 0x00FFFFFF;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint32_t block[4];
        std::memcpy(block, words + i, sizeof block);
        for (std::uint32_t& word : block)
            word &= kColorBits;
        std::memcpy(out + i, block, sizeof block);
    }
    for (; i < count; ++i)
        out[i] = words[i] & kColorBits;
}

} // namespace

SourceConverter::SourceConverter(const Surface& source, COLORREF sourceBkColor, const Surface& dest,
                                 COLORREF destTextColor, COLORREF destBkColor)
    : SourceBits_(source.StorageBits()), SourceDepth_(source.Depth()), DestMono_(dest.Depth() == 1),
      SourceBk_(BgrxOf(sourceBkColor)), Encode_(dest) {
    if (!source.IsIndexed()) {
        Route_ = source.Depth() == 32 && dest.Depth() == 32 ? Route::Copy32 : Route::Generic;
        return;
    }
    Route_ = source.Depth() == 8 ? Route::Lookup8 : Route::Lookup;
    const std::uint32_t size = std::uint32_t{1} << source.Depth();
    const bool sameTable =
        dest.IsIndexed() && !source.Colors().empty() && source.Colors() == dest.Colors();
    if (dest.Depth() == 32 && !source.IsDeviceMono()) {
        // The common case, an indexed picture onto device pixels: each value is the table
        // entry as it stands, and black past the table.
        const std::size_t count = std::min<std::size_t>(size, source.Colors().size());
        for (std::size_t i = 0; i < count; ++i)
            Lookup_[i] = BgrxOf(source.Colors()[i]);
        return;
    }
    for (std::uint32_t i = 0; i < size; ++i) {
        if (DestMono_)
            Lookup_[i] = source.Depth() == 1 ? i : source.ColorOfValue(i) == SourceBk_;
        else if (source.IsDeviceMono())
            Lookup_[i] = Encode_(BgrxOf(i == 0 ? destTextColor : destBkColor));
        else if (sameTable && i < source.Colors().size())
            Lookup_[i] = i;
        else
            Lookup_[i] = Encode_(source.ColorOfValue(i));
    }
}

std::uint32_t SourceConverter::GenericValue(std::uint32_t sourceValue) {
    const std::uint32_t color = UnpackColor(SourceDepth_, sourceValue);
    return DestMono_ ? (color == SourceBk_ ? 1 : 0) : Encode_(color);
}

void SourceConverter::ConvertRow(const std::uint8_t* row, const int* columns, int first, int count,
                                 std::uint32_t* out) {
    switch (Route_) {
    case Route::Lookup8: {
        const std::uint32_t* lookup = Lookup_.data();
        ForEachColumn(columns, first, count, out, [&](int x) { return lookup[row[x]]; });
        break;
    }
    case Route::Lookup:
        ForEachColumn(columns, first, count, out,
                      [&](int x) { return Lookup_[ReadRowValue(row, x, SourceBits_)]; });
        break;
    case Route::Copy32: {
        const auto* words = reinterpret_cast<const std::uint32_t*>(row);
        if (columns == nullptr)
            CopyColorWords(words + first, count, out);
        else
            ForEachColumn(columns, first, count, out, [&](int x) { return words[x] & 0x00FFFFFF; });
        break;
    }
    case Route::Generic:
        ForEachColumn(columns, first, count, out,
                      [&](int x) { return GenericValue(ReadRowValue(row, x, SourceBits_)); });
        break;
    }
}

} // namespace host::gdi
