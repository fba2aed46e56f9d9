#include "gif/model/editing/animation_resize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/editing/frame_selection.h"
#include "gif/model/optimizing/screen_model.h"

namespace gifimage {

namespace {

using TPixel = TScreenModel::TPixel;

// A composed picture: one TPixel a screen pixel, row by row.
using TPicture = std::vector<TPixel>;

double Kernel(TResizeFilter filter, double x) {
    x = std::abs(x);
    switch (filter) {
    case TResizeFilter::Box:
        return x < 0.5 ? 1.0 : 0.0;
    case TResizeFilter::Mitchell: {
        constexpr double b = 1.0 / 3, c = 1.0 / 3;
        if (x < 1)
            return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x +
                    (6 - 2 * b)) /
                   6;
        if (x < 2)
            return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x +
                    (8 * b + 24 * c)) /
                   6;
        return 0;
    }
    case TResizeFilter::Lanczos: {
        if (x < 1e-9)
            return 1;
        if (x >= 3)
            return 0;
        const double px = std::numbers::pi * x;
        return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
    }
    }
    return 0;
}

double Support(TResizeFilter filter) {
    return filter == TResizeFilter::Box ? 0.5 : filter == TResizeFilter::Mitchell ? 2 : 3;
}

// The source pixels and weights of each new pixel along one axis. Shrinking widens the kernel
// by the factor, so that every source pixel counts.
struct TTap {
    int Source;
    double Weight;
};

std::vector<std::vector<TTap>> AxisTaps(int from, int to, TResizeFilter filter) {
    const double scale = double(to) / from;
    const double widen = scale < 1 ? 1 / scale : 1;
    const double reach = Support(filter) * widen;
    std::vector<std::vector<TTap>> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double center = (i + 0.5) / scale - 0.5;
        double total = 0;
        for (int j = int(std::ceil(center - reach)); j <= int(std::floor(center + reach)); ++j) {
            const double weight = Kernel(filter, (j - center) / widen);
            if (weight == 0)
                continue;
            taps[std::size_t(i)].push_back({std::clamp(j, 0, from - 1), weight});
            total += weight;
        }
        // A box narrower than a pixel (growing) may fall between centres: the nearest one.
        if (taps[std::size_t(i)].empty() || total == 0) {
            taps[std::size_t(i)] = {{std::clamp(int(std::lround(center)), 0, from - 1), 1}};
            total = 1;
        }
        for (TTap& tap : taps[std::size_t(i)])
            tap.Weight /= total;
    }
    return taps;
}

// Red, green and blue weighted by coverage, then the coverage: four values a pixel (float:
// a picture grown four times is large).
using TPlane = std::vector<float>;

TPlane Premultiplied(const TPicture& picture) {
    TPlane plane(picture.size() * 4, 0.0f);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        if (picture[i] == TScreenModel::kBackdrop)
            continue;
        const TPixel color = picture[i] == TScreenModel::kUndefined ? 0 : picture[i];
        plane[i * 4] = (color >> 16) & 0xFF;
        plane[i * 4 + 1] = (color >> 8) & 0xFF;
        plane[i * 4 + 2] = color & 0xFF;
        plane[i * 4 + 3] = 1;
    }
    return plane;
}

// One pass along rows (horizontal) or columns.
TPlane Pass(const TPlane& in, int width, int height, int newLength, bool horizontal,
            TResizeFilter filter) {
    const int oldLength = horizontal ? width : height;
    const auto taps = AxisTaps(oldLength, newLength, filter);
    const int outWidth = horizontal ? newLength : width;
    const int outHeight = horizontal ? height : newLength;
    TPlane out(std::size_t(outWidth) * outHeight * 4, 0.0f);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x) {
            float* target = &out[(std::size_t(y) * outWidth + x) * 4];
            for (const TTap& tap : taps[std::size_t(horizontal ? x : y)]) {
                const int sx = horizontal ? tap.Source : x;
                const int sy = horizontal ? y : tap.Source;
                const float* source = &in[(std::size_t(sy) * width + sx) * 4];
                for (int c = 0; c < 4; ++c)
                    target[c] += source[c] * float(tap.Weight);
            }
        }
    return out;
}

// The colours a picture shows, as its new table; empty when they are more than 255 (one
// entry stays for the transparent colour).
std::vector<TPixel> ShownColors(const TPicture& picture) {
    std::vector<TPixel> colors;
    std::unordered_map<TPixel, bool> seen;
    for (const TPixel pixel : picture) {
        const TPixel color = pixel == TScreenModel::kUndefined ? 0 : pixel;
        if (color == TScreenModel::kBackdrop || !seen.emplace(color, true).second)
            continue;
        if (colors.size() == 255)
            return {};
        colors.push_back(color);
    }
    return colors;
}

std::vector<TPixel> TableColors(TGIFColorMap& table) {
    std::vector<TPixel> colors;
    for (int i = 0; i < table.EntryCount() && i < 255; ++i) {
        const TGIFColor& c = table.Entries()[i];
        colors.push_back(TPixel{c.Red} << 16 | TPixel{c.Green} << 8 | c.Blue);
    }
    return colors;
}

// Nearest of the table's colours, remembered for each colour asked.
class TNearest {
public:
    explicit TNearest(const std::vector<TPixel>& colors) : Colors_(colors) {}
    std::uint8_t Index(TPixel color) {
        const auto found = Cache_.find(color);
        if (found != Cache_.end())
            return found->second;
        std::size_t best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < Colors_.size(); ++i) {
            const long distance = Distance(color, Colors_[i]);
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return Cache_[color] = static_cast<std::uint8_t>(best);
    }

private:
    static long Distance(TPixel a, TPixel b) {
        long sum = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const long d = long((a >> shift) & 0xFF) - long((b >> shift) & 0xFF);
            sum += d * d;
        }
        return sum;
    }
    const std::vector<TPixel>& Colors_;
    std::unordered_map<TPixel, std::uint8_t> Cache_;
};

std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// A scaled picture in the colours of its table, the transparent colour last when it has one.
struct TScaledFrame {
    std::vector<std::uint8_t> Pixels;
    std::vector<TPixel> Colors;
    bool Transparent = false;
};

// Keeps only the colours the pixels use: a small picture needs no table of 256.
TScaledFrame Compacted(TScaledFrame scaled) {
    const std::size_t count = scaled.Colors.size();
    std::vector<int> newIndex(count + 1, -1);
    std::vector<TPixel> used;
    for (std::uint8_t& pixel : scaled.Pixels) {
        if (pixel == count)
            continue;
        if (newIndex[pixel] < 0) {
            newIndex[pixel] = int(used.size());
            used.push_back(scaled.Colors[pixel]);
        }
        pixel = std::uint8_t(newIndex[pixel]);
    }
    if (used.empty())
        used = {0};
    for (std::uint8_t& pixel : scaled.Pixels)
        if (pixel == count && scaled.Transparent)
            pixel = std::uint8_t(used.size());
    scaled.Colors = std::move(used);
    return scaled;
}

TScaledFrame Quantized(const TPlane& plane, std::vector<TPixel> colors) {
    if (colors.empty())
        colors = {0};
    TNearest nearest(colors);
    TScaledFrame scaled{std::vector<std::uint8_t>(plane.size() / 4), {}, false};
    const auto transparent = static_cast<std::uint8_t>(colors.size());
    for (std::size_t i = 0; i < scaled.Pixels.size(); ++i) {
        const double coverage = plane[i * 4 + 3];
        if (coverage < 0.5) {
            scaled.Pixels[i] = transparent;
            scaled.Transparent = true;
            continue;
        }
        const TPixel color = TPixel{Channel(plane[i * 4] / coverage)} << 16 |
                             TPixel{Channel(plane[i * 4 + 1] / coverage)} << 8 |
                             Channel(plane[i * 4 + 2] / coverage);
        scaled.Pixels[i] = nearest.Index(color);
    }
    scaled.Colors = std::move(colors);
    return Compacted(std::move(scaled));
}

// The scaled picture becomes the frame: the whole screen, restored to the background after it.
void Store(TGIFFrame& frame, const TScaledFrame& scaled, int width, int height) {
    frame.SetFrameBounds(0, 0, width, height);
    if (!scaled.Pixels.empty())
        frame.EditPixels([&](std::uint8_t* pixels) {
            std::copy(scaled.Pixels.begin(), scaled.Pixels.end(), pixels);
        });
    TGIFLocalColorMap& table = frame.LocalColorMap();
    table.RemoveAll();
    for (const TPixel color : scaled.Colors)
        table.AppendColor(TripleToColor(std::uint8_t(color >> 16), std::uint8_t(color >> 8),
                                        std::uint8_t(color)));
    if (scaled.Transparent)
        table.AppendColor(TripleToColor(0, 0, 0));
    frame.SetTransparentIndex(scaled.Transparent ? int(scaled.Colors.size()) : -1);
    frame.SetDisposal(DisposalRestoreBackground);
}

// Which pixels of the screen some frame covers: the model knows the others as backdrop only.
std::vector<bool> CoveredPixels(TGIFDocument& document, const TScreenModel& model) {
    const int width = document.ScreenWidth();
    std::vector<bool> covered(std::size_t(width) * document.ScreenHeight(), false);
    for (int i = 0; i < document.Frames().ItemCount(); ++i) {
        const host::TRect area = model.Area(*document.Frames().FrameAt(i));
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                covered[std::size_t(y) * width + x] = true;
    }
    return covered;
}

// Each picture as the first pass shows it after its frame, scaled: one picture at a time is
// held, not the whole animation.
std::vector<TScaledFrame> ScaledPictures(TGIFDocument& document, int width, int height,
                                         TResizeFilter filter) {
    const int oldWidth = document.ScreenWidth();
    const int oldHeight = document.ScreenHeight();
    TScreenModel model(document);
    const std::vector<bool> covered = CoveredPixels(document, model);
    std::vector<TScaledFrame> scaled(std::size_t(document.Frames().ItemCount()));
    std::vector<bool> done(scaled.size(), false);
    TPicture picture(covered.size());
    model.Play([](int) {},
               [&](int index) {
                   TGIFFrame& frame = *document.Frames().FrameAt(index);
                   if (done[std::size_t(index)] || frame.IsEmpty())
                       return;
                   done[std::size_t(index)] = true;
                   for (std::size_t i = 0; i < covered.size(); ++i)
                       picture[i] = covered[i] ? model.At(int(i % oldWidth), int(i / oldWidth))
                                               : TScreenModel::kBackdrop;
                   std::vector<TPixel> colors = ShownColors(picture);
                   if (colors.empty())
                       colors = TableColors(frame.EffectiveColorMap());
                   const TPlane wide =
                       Pass(Premultiplied(picture), oldWidth, oldHeight, width, true, filter);
                   scaled[std::size_t(index)] = Quantized(
                       Pass(wide, width, oldHeight, height, false, filter), std::move(colors));
               });
    return scaled;
}

} // namespace

void ResizeAnimation(TGIFDocument& document, int width, int height, TResizeFilter filter) {
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF)
        RaiseGIFError(messages::sScreenTooLarge);
    if (HasUnknownDisposal(document))
        RaiseGIFError(messages::sUnknownPictures);
    // Every picture becomes a frame of the whole screen: refused at once, before the work,
    // when they cannot all be held.
    if (std::int64_t{PictureCount(document)} * width * height > MaxImagePixels)
        RaiseGIFError(messages::sImageTooLarge);
    const std::vector<TScaledFrame> scaled = ScaledPictures(document, width, height, filter);
    document.SetScreenWidth(std::max(document.ScreenWidth(), width));
    document.SetScreenHeight(std::max(document.ScreenHeight(), height));
    for (int i = 0; i < document.Frames().ItemCount(); ++i) {
        TGIFFrame& frame = *document.Frames().FrameAt(i);
        if (frame.IsEmpty())
            continue;
        // A frame the model did not reach (an animation that ends before it) shows nothing.
        const TScaledFrame nothing{
            std::vector<std::uint8_t>(std::size_t(width) * height, 1), {0}, true};
        const TScaledFrame& picture = scaled[std::size_t(i)];
        Store(frame, picture.Pixels.empty() ? nothing : picture, width, height);
    }
    document.SetScreenWidth(width);
    document.SetScreenHeight(height);
    document.Changed(&document);
}

} // namespace gifimage
