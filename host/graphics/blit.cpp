#include "host/graphics/blit.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "host/graphics/device_context.h"
#include "host/graphics/source_converter.h"

namespace host::gdi {

namespace {

// Coordinates and extents beyond 2^27 are refused, as the drawing model of the platform limits
// them; it also keeps the stretch arithmetic well inside 64 bits.
constexpr int CoordinateLimit = 1 << 27;

bool InRange(std::initializer_list<int> values) {
    return std::all_of(values.begin(), values.end(),
                       [](int v) { return v > -CoordinateLimit && v < CoordinateLimit; });
}

// Which destination coordinates one axis of a blit draws, and the source coordinate of each.
struct Axis {
    int DestFirst = 0;
    std::vector<int> Source;
    bool Identity = false; // Source[i] == Source[0] + i
    int Count() const { return static_cast<int>(Source.size()); }
};

// Maps the destination span onto the source span, sampling the source at the centre of each
// destination pixel, and keeps the destination coordinates inside [0, destLimit) whose source
// lies in [sourceLow, sourceHigh). The mapping is monotonic, so what is kept is one run.
Axis MapAxis(int dest, int destExtent, int source, int sourceExtent, int destLimit,
             std::int64_t sourceLow, std::int64_t sourceHigh) {
    Axis axis;
    std::int64_t d = dest, dn = destExtent, s = source, sn = sourceExtent;
    bool mirror = false;
    // A negative extent runs from its start leftwards (upwards): from d down to d + dn + 1.
    if (dn < 0) {
        d += dn + 1;
        dn = -dn;
        mirror = !mirror;
    }
    if (sn < 0) {
        s += sn + 1;
        sn = -sn;
        mirror = !mirror;
    }
    if (dn == 0 || sn == 0)
        return axis;
    const std::int64_t low = std::max<std::int64_t>(d, 0);
    const std::int64_t high = std::min<std::int64_t>(d + dn, destLimit);
    axis.Source.reserve(static_cast<std::size_t>(std::max<std::int64_t>(high - low, 0)));
    const bool sameSize = sn == dn;
    for (std::int64_t j = low; j < high; ++j) {
        // At the same size the centre of pixel j - d is that of source pixel j - d: no division.
        std::int64_t offset = sameSize ? j - d : ((j - d) * 2 + 1) * sn / (dn * 2);
        if (mirror)
            offset = sn - 1 - offset;
        const std::int64_t at = s + offset;
        if (at < sourceLow || at >= sourceHigh)
            continue;
        if (axis.Source.empty())
            axis.DestFirst = static_cast<int>(j);
        axis.Source.push_back(static_cast<int>(at));
    }
    axis.Identity = !mirror && sameSize;
    return axis;
}

// Results of pattern operations that name a colour rather than bits.
struct Constants {
    std::uint32_t Pattern = 0;
    std::uint32_t Black = 0;
    std::uint32_t White = 0;
    std::uint32_t ValueMask = 0;
};

// Applies one raster operation to a run of destination values.
void ApplyRop(std::uint8_t index, std::uint32_t* d, const std::uint32_t* s, int n,
              const Constants& c) {
    switch (index) {
    case RopIndex(SRCCOPY):
        std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        break;
    case RopIndex(SRCAND):
        for (int i = 0; i < n; ++i)
            d[i] &= s[i];
        break;
    case RopIndex(SRCPAINT):
        for (int i = 0; i < n; ++i)
            d[i] |= s[i];
        break;
    case RopIndex(SRCINVERT):
        for (int i = 0; i < n; ++i)
            d[i] ^= s[i];
        break;
    case RopIndex(NOTSRCCOPY):
        for (int i = 0; i < n; ++i)
            d[i] = ~s[i] & c.ValueMask;
        break;
    case RopIndex(DSTCOPY):
        break;
    case RopIndex(PATCOPY):
        std::fill_n(d, n, c.Pattern);
        break;
    case RopIndex(BLACKNESS):
        std::fill_n(d, n, c.Black);
        break;
    case RopIndex(WHITENESS):
        std::fill_n(d, n, c.White);
        break;
    default:
        for (int i = 0; i < n; ++i)
            d[i] = ApplyRop3(index, c.Pattern, s[i], d[i]) & c.ValueMask;
        break;
    }
}

// Applies the foreground operation where mask[i] is 1 and the background one elsewhere, run by
// run, so that large opaque and transparent areas go through the plain loops.
void ApplyMaskedRop(std::uint8_t fore, std::uint8_t back, std::uint32_t* d, const std::uint32_t* s,
                    const std::uint8_t* mask, int n, const Constants& c) {
    if (fore == RopIndex(DSTCOPY) && back == RopIndex(SRCCOPY)) {
        // Transparent drawing, the common case: a blend the compiler can vectorise.
        for (int i = 0; i < n; ++i)
            d[i] = mask[i] ? d[i] : s[i];
        return;
    }
    int start = 0;
    while (start < n) {
        int end = start + 1;
        while (end < n && mask[end] == mask[start])
            ++end;
        ApplyRop(mask[start] ? fore : back, d + start, s + start, end - start, c);
        start = end;
    }
}

// Eight mask bits from bit x of a mask row on, the first in bit 7; bits past the row are 0.
std::uint8_t MaskByteAt(const std::uint8_t* row, int rowBytes, int x) {
    const int at = x >> 3;
    const unsigned pair =
        static_cast<unsigned>(row[at]) << 8 | (at + 1 < rowBytes ? row[at + 1] : 0);
    return static_cast<std::uint8_t>(pair << (x & 7) >> 8);
}

// Transparent drawing of an 8-bit picture onto 32-bit pixels, which every frame of a painter
// takes: where the mask is 1 the destination stays, elsewhere it gets the source's colour. The
// mask is read a byte at a time, and a byte of eight transparent or eight opaque pixels needs
// no choice per pixel.
void DrawTransparentRow(std::uint32_t* d, const std::uint8_t* source, const std::uint32_t* lookup,
                        const std::uint8_t* mask, int maskRowBytes, int maskX, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint8_t bits = MaskByteAt(mask, maskRowBytes, maskX + i);
        if (bits == 0xFF)
            continue;
        if (bits == 0) {
            for (int k = 0; k < 8; ++k)
                d[i + k] = lookup[source[i + k]];
            continue;
        }
        // A mixed byte without a branch per pixel, whose outcome no predictor could guess.
        for (int k = 0; k < 8; ++k) {
            const std::uint32_t keep = 0u - (bits >> (7 - k) & 1u);
            d[i + k] = (d[i + k] & keep) | (lookup[source[i + k]] & ~keep);
        }
    }
    for (; i < n; ++i) {
        const int x = maskX + i;
        if ((mask[x >> 3] >> (7 - (x & 7)) & 1) == 0)
            d[i] = lookup[source[i]];
    }
}

struct Job {
    HDC Dest;
    int X, Y, Width, Height;
    HDC Source;
    int SourceX, SourceY, SourceWidth, SourceHeight;
    HBITMAP Mask;
    // Mask position minus source position, on both axes.
    int MaskDX, MaskDY;
    DWORD Rop4;
    std::shared_ptr<BrushObject> Brush; // null: the destination context's brush
};

class BlitRun {
public:
    BlitRun(Surface& dest, const Surface* source, SourceConverter* converter, const Surface* mask,
            const Job& job, const Constants& constants)
        : Dest_(dest), Source_(source), Converter_(converter), Mask_(mask), Job_(job),
          Constants_(constants), Fore_(ForegroundIndex(job.Rop4)),
          Back_(mask ? BackgroundIndex(job.Rop4) : ForegroundIndex(job.Rop4)) {}

    void Run(const Axis& columns, const Axis& rows) {
        const int n = columns.Count();
        const int* map = columns.Identity ? nullptr : columns.Source.data();
        const int first = columns.Source.front();
        // Straight copies into 32-bit rows convert right into the destination, and so does
        // transparent drawing of an 8-bit picture at its own width.
        const bool direct = Dest_.Depth() == 32 && Source_ && !Mask_ && Fore_ == RopIndex(SRCCOPY);
        const std::uint32_t* lookup = Converter_ ? Converter_->Lookup8() : nullptr;
        const bool transparent = Dest_.Depth() == 32 && lookup && Mask_ && columns.Identity &&
                                 Fore_ == RopIndex(DSTCOPY) && Back_ == RopIndex(SRCCOPY);
        // The other operations combine rows taken aside first.
        if (!direct && !transparent) {
            Values_.assign(static_cast<std::size_t>(n), 0);
            MaskBits_.assign(static_cast<std::size_t>(n), 0);
            DestValues_.resize(static_cast<std::size_t>(n));
        }
        int lastSourceRow = std::numeric_limits<int>::min();
        for (int r = 0; r < rows.Count(); ++r) {
            const int y = rows.DestFirst + r;
            const int sourceRow = rows.Source[static_cast<std::size_t>(r)];
            const bool repeat = sourceRow == lastSourceRow;
            lastSourceRow = sourceRow;
            if (transparent) {
                DrawTransparentRow(
                    Dest_.Row32(y) + columns.DestFirst, Source_->Row(sourceRow) + first, lookup,
                    Mask_->Row(sourceRow + Job_.MaskDY), Mask_->RowBytes(), first + Job_.MaskDX, n);
                continue;
            }
            if (direct) {
                std::uint32_t* d = Dest_.Row32(y) + columns.DestFirst;
                if (repeat)
                    std::memcpy(d, Dest_.Row32(y - 1) + columns.DestFirst,
                                static_cast<std::size_t>(n) * 4);
                else
                    Converter_->ConvertRow(Source_->Row(sourceRow), map, first, n, d);
                continue;
            }
            if (Source_ && !repeat)
                Converter_->ConvertRow(Source_->Row(sourceRow), map, first, n, Values_.data());
            if (Mask_ && !repeat)
                ReadMask(columns, sourceRow + Job_.MaskDY);
            CombineRow(y, columns.DestFirst, n);
        }
    }

private:
    void ReadMask(const Axis& columns, int maskRow) {
        const std::uint8_t* row = Mask_->Row(maskRow);
        if (columns.Identity) {
            const int first = columns.Source.front() + Job_.MaskDX;
            for (int i = 0; i < columns.Count(); ++i) {
                const int x = first + i;
                MaskBits_[static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(row[x >> 3] >> (7 - (x & 7)) & 1);
            }
            return;
        }
        for (int i = 0; i < columns.Count(); ++i)
            MaskBits_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
                ReadRowValue(row, columns.Source[static_cast<std::size_t>(i)] + Job_.MaskDX, 1));
    }

    void CombineRow(int y, int x, int n) {
        std::uint32_t* d = DestValues_.data();
        if (Dest_.Depth() == 32)
            d = Dest_.Row32(y) + x;
        else
            for (int i = 0; i < n; ++i)
                d[i] = Dest_.Value(x + i, y);
        if (Mask_)
            ApplyMaskedRop(Fore_, Back_, d, Values_.data(), MaskBits_.data(), n, Constants_);
        else
            ApplyRop(Fore_, d, Values_.data(), n, Constants_);
        if (Dest_.Depth() != 32)
            for (int i = 0; i < n; ++i)
                Dest_.SetValue(x + i, y, d[i]);
    }

    Surface& Dest_;
    const Surface* Source_;
    SourceConverter* Converter_;
    const Surface* Mask_;
    const Job& Job_;
    const Constants& Constants_;
    std::uint8_t Fore_;
    std::uint8_t Back_;
    std::vector<std::uint32_t> Values_;
    std::vector<std::uint8_t> MaskBits_;
    std::vector<std::uint32_t> DestValues_;
};

bool RunJob(const Job& job) {
    const auto destDC = FindObjectAs<DeviceContext>(job.Dest);
    if (!destDC || !destDC->Bitmap || destDC->Bitmap->ReadOnly)
        return false;
    if (!InRange({job.X, job.Y, job.Width, job.Height, job.SourceX, job.SourceY, job.SourceWidth,
                  job.SourceHeight, job.MaskDX, job.MaskDY}))
        return false;
    Surface& dest = destDC->Bitmap->Image;

    std::shared_ptr<BitmapObject> maskObject;
    if (job.Mask != 0) {
        maskObject = FindObjectAs<BitmapObject>(job.Mask);
        if (!maskObject || maskObject->Image.Depth() != 1)
            return false;
    }
    const std::uint8_t fore = ForegroundIndex(job.Rop4);
    const std::uint8_t back = maskObject ? BackgroundIndex(job.Rop4) : fore;
    const bool needSource = RopUsesSource(fore) || RopUsesSource(back);
    const bool needPattern = RopUsesPattern(fore) || RopUsesPattern(back);

    std::shared_ptr<DeviceContext> sourceDC;
    if (needSource) {
        sourceDC = FindObjectAs<DeviceContext>(job.Source);
        if (!sourceDC || !sourceDC->Bitmap)
            return false;
    }
    const auto brush = job.Brush ? job.Brush : destDC->Brush;
    if (needPattern && (!brush || brush->Null))
        return true;

    // Bounds in source coordinates: the source bitmap when it takes part, and the mask.
    std::int64_t lowX = std::numeric_limits<int>::min(), highX = std::numeric_limits<int>::max();
    std::int64_t lowY = lowX, highY = highX;
    if (needSource) {
        lowX = lowY = 0;
        highX = sourceDC->Bitmap->Image.Width();
        highY = sourceDC->Bitmap->Image.Height();
    }
    if (maskObject) {
        lowX = std::max<std::int64_t>(lowX, -job.MaskDX);
        lowY = std::max<std::int64_t>(lowY, -job.MaskDY);
        highX = std::min<std::int64_t>(highX, maskObject->Image.Width() - job.MaskDX);
        highY = std::min<std::int64_t>(highY, maskObject->Image.Height() - job.MaskDY);
    }
    const Axis columns =
        MapAxis(job.X, job.Width, job.SourceX, job.SourceWidth, dest.Width(), lowX, highX);
    const Axis rows =
        MapAxis(job.Y, job.Height, job.SourceY, job.SourceHeight, dest.Height(), lowY, highY);
    if (columns.Count() == 0 || rows.Count() == 0)
        return true;

    // A source or mask that is the destination itself is read from a copy taken first.
    std::optional<Surface> sourceCopy, maskCopy;
    const Surface* source = needSource ? &sourceDC->Bitmap->Image : nullptr;
    if (source == &dest)
        source = &sourceCopy.emplace(dest);
    const Surface* mask = maskObject ? &maskObject->Image : nullptr;
    if (mask == &dest)
        mask = &maskCopy.emplace(dest);

    ColorEncoder encode(dest);
    Constants constants;
    constants.ValueMask = dest.ValueMask();
    constants.Black = encode(0);
    constants.White = encode(0xFFFFFF);
    if (needPattern)
        constants.Pattern = encode(BgrxOf(brush->Color));

    std::optional<SourceConverter> converter;
    if (source)
        converter.emplace(*source, sourceDC->BkColor, dest, destDC->TextColor, destDC->BkColor);
    BlitRun(dest, source, converter ? &*converter : nullptr, mask, job, constants)
        .Run(columns, rows);
    return true;
}

} // namespace

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    return RunJob({dest, x, y, width, height, source, sourceX, sourceY, width, height, 0, 0, 0, rop,
                   nullptr});
}

bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
    return RunJob({dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                   0, 0, 0, rop, nullptr});
}

bool MaskBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
             HBITMAP mask, int maskX, int maskY, DWORD rop4) {
    if (mask == 0)
        return BitBlt(dest, x, y, width, height, source, sourceX, sourceY, rop4 & 0x00FFFFFF);
    return RunJob({dest, x, y, width, height, source, sourceX, sourceY, width, height, mask,
                   maskX - sourceX, maskY - sourceY, rop4, nullptr});
}

bool StretchMaskBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, HBITMAP mask, DWORD rop4) {
    if (mask == 0)
        return StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                          sourceHeight, rop4 & 0x00FFFFFF);
    return RunJob({dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                   mask, 0, 0, rop4, nullptr});
}

bool PatBlt(HDC dest, int x, int y, int width, int height, DWORD rop) {
    if (RopUsesSource(RopIndex(rop)))
        return false;
    return RunJob({dest, x, y, width, height, 0, x, y, width, height, 0, 0, 0, rop, nullptr});
}

int FillRect(HDC dc, const TRect& rect, HBRUSH brush) {
    auto brushObject = FindObjectAs<BrushObject>(brush);
    if (!brushObject)
        return 0;
    return RunJob({dc, rect.Left, rect.Top, rect.Width(), rect.Height(), 0, rect.Left, rect.Top,
                   rect.Width(), rect.Height(), 0, 0, 0, PATCOPY, std::move(brushObject)})
               ? 1
               : 0;
}

namespace {

Surface* PixelSurface(HDC dc, int x, int y) {
    const auto context = FindObjectAs<DeviceContext>(dc);
    if (!context || !context->Bitmap)
        return nullptr;
    Surface& image = context->Bitmap->Image;
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height())
        return nullptr;
    return &image;
}

} // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
    const Surface* image = PixelSurface(dc, x, y);
    return image ? ColorRefOf(image->PixelColor(x, y)) : CLR_INVALID;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    const auto context = FindObjectAs<DeviceContext>(dc);
    Surface* image = PixelSurface(dc, x, y);
    if (!image || context->Bitmap->ReadOnly)
        return CLR_INVALID;
    image->SetValue(x, y, ColorEncoder(*image)(BgrxOf(color)));
    return ColorRefOf(image->PixelColor(x, y));
}

} // namespace host::gdi
