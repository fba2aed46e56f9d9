#include "gif/color/refined_palette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "gif/color/color_quantizer.h"
#include "host/graphics/palette.h"

namespace gifimage {

namespace {

struct Color {
    float Red = 0, Green = 0, Blue = 0;
    float Brightness() const { return Red + Green + Blue; }
    float SquaredDistance(const Color& other) const {
        const float r = Red - other.Red, g = Green - other.Green, b = Blue - other.Blue;
        return r * r + g * g + b * b;
    }
};

// A colour of the sample and how many sampled pixels have it.
struct WeightedColor {
    Color Value;
    float Weight;
};

// Every n-th pixel, n chosen so that at most kRefineSamples are taken, gathered by colour.
std::vector<WeightedColor> SampleColors(TRowReader& reader) {
    const std::int64_t width = reader.Width(), pixels = width * reader.Height();
    const std::int64_t step =
        std::max<std::int64_t>(1, (pixels + kRefineSamples - 1) / kRefineSamples);
    std::vector<std::uint32_t> keys;
    keys.reserve(static_cast<std::size_t>(pixels / step + 1));
    for (std::int64_t i = 0; i < pixels; i += step) {
        const std::uint8_t* p = reader.ScanRow(static_cast<int>(i / width)) + 3 * (i % width);
        keys.push_back(std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<WeightedColor> colors;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t end = i;
        while (end < keys.size() && keys[end] == keys[i])
            ++end;
        const std::uint32_t key = keys[i];
        colors.push_back({{static_cast<float>(key >> 16), static_cast<float>(key >> 8 & 0xFF),
                           static_cast<float>(key & 0xFF)},
                          static_cast<float>(end - i)});
        i = end;
    }
    return colors;
}

// The palette colours sorted by brightness, so that the nearest one to a colour is found by
// searching outward from the colour's own brightness: a palette colour whose brightness lies
// d away is at least d / sqrt(3) away, and the search stops there.
class NearestSearch {
public:
    explicit NearestSearch(const std::vector<Color>& palette) : Palette_(palette) {
        Order_.resize(palette.size());
        std::iota(Order_.begin(), Order_.end(), 0);
        std::sort(Order_.begin(), Order_.end(), [&palette](int a, int b) {
            return palette[static_cast<std::size_t>(a)].Brightness() <
                   palette[static_cast<std::size_t>(b)].Brightness();
        });
        for (int index : Order_)
            Brightness_.push_back(palette[static_cast<std::size_t>(index)].Brightness());
    }

    int Nearest(const Color& color) const {
        const float brightness = color.Brightness();
        const auto start = static_cast<std::size_t>(
            std::lower_bound(Brightness_.begin(), Brightness_.end(), brightness) -
            Brightness_.begin());
        float best = std::numeric_limits<float>::max();
        int bestIndex = 0;
        const auto consider = [&](std::size_t k) {
            const float d = Brightness_[k] - brightness;
            if (d * d >= 3 * best)
                return false;
            const int index = Order_[k];
            const float distance = Palette_[static_cast<std::size_t>(index)].SquaredDistance(color);
            if (distance < best) {
                best = distance;
                bestIndex = index;
            }
            return true;
        };
        for (std::size_t k = start; k < Order_.size() && consider(k); ++k) {
        }
        for (std::size_t k = start; k > 0 && consider(k - 1); --k) {
        }
        return bestIndex;
    }

private:
    const std::vector<Color>& Palette_;
    std::vector<int> Order_;
    std::vector<float> Brightness_;
};

// One round: every sampled colour goes to its nearest palette colour, and every palette colour
// moves to the mean of those it got (a colour that got none stays). Returns the largest
// squared move.
float RefineOnce(std::vector<Color>& palette, const std::vector<WeightedColor>& samples) {
    struct Sum {
        double Red = 0, Green = 0, Blue = 0, Weight = 0;
    };
    std::vector<Sum> sums(palette.size());
    const NearestSearch search(palette);
    for (const WeightedColor& sample : samples) {
        Sum& sum = sums[static_cast<std::size_t>(search.Nearest(sample.Value))];
        sum.Red += double{sample.Value.Red} * sample.Weight;
        sum.Green += double{sample.Value.Green} * sample.Weight;
        sum.Blue += double{sample.Value.Blue} * sample.Weight;
        sum.Weight += sample.Weight;
    }
    float largestMove = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (sums[i].Weight == 0)
            continue;
        const Color mean = {static_cast<float>(sums[i].Red / sums[i].Weight),
                            static_cast<float>(sums[i].Green / sums[i].Weight),
                            static_cast<float>(sums[i].Blue / sums[i].Weight)};
        largestMove = std::max(largestMove, mean.SquaredDistance(palette[i]));
        palette[i] = mean;
    }
    return largestMove;
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

host::gdi::HPALETTE RefinedPalette(TRowReader& reader, int colorCount) {
    const int limit = std::clamp(colorCount, 1, 256);
    TColorQuantizer quantizer(limit, TColorQuantizer::kMaxLeafLevel);
    quantizer.AddImage(reader);
    std::vector<Color> palette;
    for (const host::gdi::PALETTEENTRY& entry : quantizer.ExtractPalette())
        palette.push_back({static_cast<float>(entry.peRed), static_cast<float>(entry.peGreen),
                           static_cast<float>(entry.peBlue)});

    if (!palette.empty()) {
        const std::vector<WeightedColor> samples = SampleColors(reader);
        // Settled once no colour moves by half a level any more.
        for (int pass = 0; pass < kRefinePasses && RefineOnce(palette, samples) > 0.25f; ++pass) {
        }
    }

    host::gdi::LOGPALETTE log; // entries start black, flags 0
    log.palNumEntries = static_cast<std::uint16_t>(limit);
    for (std::size_t i = 0; i < palette.size(); ++i)
        log.palPalEntry[i] = {ToByte(palette[i].Red), ToByte(palette[i].Green),
                              ToByte(palette[i].Blue), 0};
    return host::gdi::CreatePalette(log);
}

} // namespace gifimage
