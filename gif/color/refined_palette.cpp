#include "gif/color/refined_palette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gif/color/color_quantizer.h"
#include "gif/color/palette_search.h"
#include "host/graphics/palette.h"

namespace gifimage {

namespace {

using Color = TSearchColor;

// A colour of the sample, how many sampled pixels have it, and the palette colour it went to
// in the last round.
struct WeightedColor {
    Color Value;
    float Weight;
    int Nearest = 0;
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

// One round: every sampled colour goes to its nearest palette colour, and every palette colour
// moves to the mean of those it got (a colour that got none stays). Returns the largest
// squared move.
float RefineOnce(std::vector<Color>& palette, std::vector<WeightedColor>& samples) {
    struct Sum {
        double Red = 0, Green = 0, Blue = 0, Weight = 0;
    };
    std::vector<Sum> sums(palette.size());
    const TPaletteSearch search(palette);
    for (WeightedColor& sample : samples) {
        // The colour it went to last time is the best place to start looking.
        sample.Nearest = search.Nearest(sample.Value, sample.Nearest);
        Sum& sum = sums[static_cast<std::size_t>(sample.Nearest)];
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
        std::vector<WeightedColor> samples = SampleColors(reader);
        // Settled once no colour moves by a tenth of a level any more.
        for (int pass = 0; pass < kRefinePasses && RefineOnce(palette, samples) > 0.01f; ++pass) {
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
