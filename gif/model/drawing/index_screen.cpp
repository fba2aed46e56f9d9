#include "gif/model/drawing/index_screen.h"

#include <algorithm>
#include <cstring>

#include "host/graphics/surface.h"

namespace gifimage {

namespace {

constexpr std::uint8_t kUnder = 0xFF;
constexpr std::uint64_t kLow = 0x0101010101010101ull, kLow7 = 0x7F7F7F7F7F7F7F7Full,
                        kHigh = 0x8080808080808080ull;

std::uint64_t Load8(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

void Store8(std::uint8_t* bytes, std::uint64_t word) {
    std::memcpy(bytes, &word, sizeof word);
}

// 0xFF in every byte of word that is not zero, 0 in every zero byte.
std::uint64_t NonZeroBytes(std::uint64_t word) {
    const std::uint64_t high = (((word & kLow7) + kLow7) | word) & kHigh;
    return (high >> 7) * 0xFF;
}

// The columns of a row that a frame changed, from Left up to Right.
struct TRowChange {
    int Left = 0;
    int Right = 0;
    void Note(int from, int to) {
        Left = Right == 0 ? from : std::min(Left, from);
        Right = std::max(Right, to);
    }
};

// A row of a frame's indices onto the screen's indices and flags, eight at a time: a byte of a
// word of indices with the transparent index exclusive-or-ed away is zero exactly for a
// transparent pixel, so eight pixels take their new values with no choice per pixel. Only
// words that differ from what they replace are stored and noted.
void ApplyRow(std::uint8_t* indices, std::uint8_t* under, const std::uint8_t* from, int n,
              int transparent, TRowChange& change) {
    const std::uint64_t leftOut = static_cast<std::uint8_t>(transparent) * kLow;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t word = Load8(from + i);
        const std::uint64_t opaque =
            transparent < 0 ? ~std::uint64_t{0} : NonZeroBytes(word ^ leftOut);
        if (opaque == 0)
            continue;
        const std::uint64_t oldIndices = Load8(indices + i), oldUnder = Load8(under + i);
        const std::uint64_t newIndices = (oldIndices & ~opaque) | (word & opaque);
        const std::uint64_t newUnder = oldUnder & ~opaque;
        if (((newIndices ^ oldIndices) | (newUnder ^ oldUnder)) == 0)
            continue;
        Store8(indices + i, newIndices);
        Store8(under + i, newUnder);
        change.Note(i, i + 8);
    }
    for (; i < n; ++i) {
        if (from[i] == transparent || (indices[i] == from[i] && under[i] == 0))
            continue;
        indices[i] = from[i];
        under[i] = 0;
        change.Note(i, i + 1);
    }
}

void ConvertIndices(std::uint32_t* d, const std::uint8_t* indices, int n,
                    const std::uint32_t* colors) {
    for (int i = 0; i < n; ++i)
        d[i] = colors[indices[i]];
}

void ConvertMixed(std::uint32_t* d, const std::uint8_t* indices, const std::uint8_t* under,
                  const std::uint32_t* below, int n, const std::uint32_t* colors) {
    for (int i = 0; i < n; ++i)
        d[i] = under[i] != 0 ? below[i] : colors[indices[i]];
}

// Eight pixels that all show their indices, or all the picture under the animation, take no
// choice per pixel.
void ConvertRow(std::uint32_t* d, const std::uint8_t* indices, const std::uint8_t* under,
                const std::uint32_t* below, int n, const std::uint32_t* colors) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t flags = Load8(under + i);
        if (flags == 0)
            ConvertIndices(d + i, indices + i, 8, colors);
        else if (flags == ~std::uint64_t{0})
            std::memmove(d + i, below + i, 8 * sizeof *d);
        else
            ConvertMixed(d + i, indices + i, under + i, below + i, 8, colors);
    }
    ConvertMixed(d + i, indices + i, under + i, below + i, n - i, colors);
}

} // namespace

TIndexScreen::TIndexScreen(int width, int height)
    : Width_(width), Height_(height), Indices_(Offset(0, height), 0),
      Under_(Offset(0, height), kUnder) {}

host::TRect TIndexScreen::Apply(const host::TRect& area, const std::uint8_t* indices,
                                std::int64_t stride, int transparent) {
    const host::TRect to = host::IntersectRect(area, Bounds());
    const std::uint8_t* first =
        indices + std::int64_t{to.Top - area.Top} * stride + (to.Left - area.Left);
    host::TRect changed;
    for (int y = to.Top; y < to.Bottom; ++y) {
        TRowChange row;
        ApplyRow(Indices_.data() + Offset(to.Left, y), Under_.data() + Offset(to.Left, y),
                 first + std::int64_t{y - to.Top} * stride, to.Width(), transparent, row);
        if (row.Right != 0)
            changed = host::UnionRect(
                changed, host::Rect(to.Left + row.Left, y, to.Left + row.Right, y + 1));
    }
    return changed;
}

void TIndexScreen::Clear(const host::TRect& area) {
    const host::TRect to = host::IntersectRect(area, Bounds());
    for (int y = to.Top; y < to.Bottom; ++y)
        std::fill_n(Under_.data() + Offset(to.Left, y), to.Width(), kUnder);
}

void TIndexScreen::Save(const host::TRect& area, std::vector<std::uint8_t>& saved) const {
    const host::TRect from = host::IntersectRect(area, Bounds());
    const auto width = static_cast<std::size_t>(from.Width());
    saved.resize(2 * width * static_cast<std::size_t>(from.Height()));
    std::uint8_t* to = saved.data();
    for (int y = from.Top; y < from.Bottom; ++y, to += 2 * width) {
        std::memcpy(to, Indices_.data() + Offset(from.Left, y), width);
        std::memcpy(to + width, Under_.data() + Offset(from.Left, y), width);
    }
}

void TIndexScreen::Restore(const host::TRect& area, const std::vector<std::uint8_t>& saved) {
    const host::TRect to = host::IntersectRect(area, Bounds());
    const auto width = static_cast<std::size_t>(to.Width());
    const std::uint8_t* from = saved.data();
    for (int y = to.Top; y < to.Bottom; ++y, from += 2 * width) {
        std::memcpy(Indices_.data() + Offset(to.Left, y), from, width);
        std::memcpy(Under_.data() + Offset(to.Left, y), from + width, width);
    }
}

void TIndexScreen::Convert(host::gdi::Surface& dest, int x, int y, const host::gdi::Surface& under,
                           const host::TRect& area, const std::uint32_t* colors) const {
    // What of area lands inside dest; under has the screen's size.
    const int dx = x - area.Left, dy = y - area.Top;
    const host::TRect in = host::IntersectRect(area, Bounds());
    const host::TRect to =
        host::IntersectRect(host::Rect(in.Left + dx, in.Top + dy, in.Right + dx, in.Bottom + dy),
                            host::Rect(0, 0, dest.Width(), dest.Height()));
    for (int row = to.Top; row < to.Bottom; ++row) {
        const std::size_t from = Offset(to.Left - dx, row - dy);
        ConvertRow(dest.Row32(row) + to.Left, Indices_.data() + from, Under_.data() + from,
                   under.Row32(row - dy) + (to.Left - dx), to.Width(), colors);
    }
}

} // namespace gifimage
