#include "host/graphics/surface_copy.h"

#include <algorithm>
#include <cstring>

namespace host::gdi {

namespace {

TRect SurfaceRect(const Surface& surface) {
    return Rect(0, 0, surface.Width(), surface.Height());
}

} // namespace

void CopyPixels32(Surface& dest, int x, int y, const Surface& source, const TRect& from) {
    // What the source holds of from, moved to the destination, and what of it lands there.
    const int dx = x - from.Left, dy = y - from.Top;
    const TRect inSource = IntersectRect(from, SurfaceRect(source));
    const TRect to = IntersectRect(
        Rect(inSource.Left + dx, inSource.Top + dy, inSource.Right + dx, inSource.Bottom + dy),
        SurfaceRect(dest));
    if (to.IsEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(to.Width()) * 4;
    for (int row = to.Top; row < to.Bottom; ++row)
        std::memcpy(dest.Row32(row) + to.Left, source.Row32(row - dy) + (to.Left - dx), bytes);
}

void FillPixels32(Surface& dest, const TRect& area, std::uint32_t value) {
    const TRect to = IntersectRect(area, SurfaceRect(dest));
    if (to.IsEmpty())
        return;
    for (int row = to.Top; row < to.Bottom; ++row)
        std::fill_n(dest.Row32(row) + to.Left, to.Width(), value);
}

} // namespace host::gdi
