#include "gif/color/refined_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gif/color/main_axis.h"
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

// A box of the colour space: the sampled colours in [Begin, End), with their total weight and
// their weighted sums and sums of squares per channel.
struct Box {
    std::size_t Begin = 0, End = 0;
    double Weight = 0;
    std::array<double, 3> Sum{}, Squares{};

    void Add(const WeightedColor& c) {
        const double w = c.Weight;
        const double v[3] = {c.Value.Red, c.Value.Green, c.Value.Blue};
        Weight += w;
        for (std::size_t a = 0; a < 3; ++a) {
            Sum[a] += w * v[a];
            Squares[a] += w * v[a] * v[a];
        }
    }
    void Add(const Box& other) {
        Weight += other.Weight;
        for (std::size_t a = 0; a < 3; ++a) {
            Sum[a] += other.Sum[a];
            Squares[a] += other.Squares[a];
        }
    }
    // The colours of this box that are not in part, which holds some of them.
    Box Without(const Box& part) const {
        Box rest = *this;
        rest.Weight -= part.Weight;
        for (std::size_t a = 0; a < 3; ++a) {
            rest.Sum[a] -= part.Sum[a];
            rest.Squares[a] -= part.Squares[a];
        }
        return rest;
    }
    double Variance(std::size_t axis) const {
        return Squares[axis] - Sum[axis] * Sum[axis] / Weight;
    }
    // The squared error of the box's colours against their mean.
    double Error() const { return Weight == 0 ? 0 : Variance(0) + Variance(1) + Variance(2); }
    Color Mean() const {
        return {static_cast<float>(Sum[0] / Weight), static_cast<float>(Sum[1] / Weight),
                static_cast<float>(Sum[2] / Weight)};
    }
};

Box BoxOf(const std::vector<WeightedColor>& colors, std::size_t begin, std::size_t end) {
    Box box;
    box.Begin = begin;
    box.End = end;
    for (std::size_t i = begin; i < end; ++i)
        box.Add(colors[i]);
    return box;
}

// The direction in which the box's colours spread most, from the channel in which they vary
// most.
TColorVector MainAxis(const std::vector<WeightedColor>& colors, const Box& box) {
    const Color mean = box.Mean();
    TColorCovariance covariance{};
    for (std::size_t i = box.Begin; i < box.End; ++i) {
        const Color& c = colors[i].Value;
        const double d[3] = {c.Red - mean.Red, c.Green - mean.Green, c.Blue - mean.Blue};
        for (std::size_t j = 0; j < 3; ++j)
            for (std::size_t k = 0; k < 3; ++k)
                covariance[j][k] += colors[i].Weight * d[j] * d[k];
    }
    TColorVector start{};
    std::size_t widest = 0;
    for (std::size_t a = 1; a < 3; ++a)
        if (box.Variance(a) > box.Variance(widest))
            widest = a;
    start[widest] = 1;
    return MainAxisOf(covariance, start);
}

// Splits the box across the direction in which it spreads most, where the two halves' squared
// errors add up to the least; false for a box of one colour. The colours are gathered into
// kSlots slots along that direction first, so finding the cut costs one pass and one sweep.
bool SplitBox(std::vector<WeightedColor>& colors, Box& box, Box& second) {
    constexpr int kSlots = 1024;
    const TColorVector axis = MainAxis(colors, box);
    const auto along = [&axis](const Color& c) {
        return axis[0] * c.Red + axis[1] * c.Green + axis[2] * c.Blue;
    };
    double low = INFINITY, high = -INFINITY;
    for (std::size_t i = box.Begin; i < box.End; ++i) {
        low = std::min(low, along(colors[i].Value));
        high = std::max(high, along(colors[i].Value));
    }
    if (!(high > low))
        return false;
    const double scale = (kSlots - 1) / (high - low);
    const auto slot = [&](const Color& c) { return static_cast<int>((along(c) - low) * scale); };
    std::vector<Box> slots(kSlots);
    for (std::size_t i = box.Begin; i < box.End; ++i)
        slots[static_cast<std::size_t>(slot(colors[i].Value))].Add(colors[i]);
    Box left;
    int bestCut = -1; // the last slot that goes to the left
    double bestError = INFINITY;
    for (int s = 0; s + 1 < kSlots; ++s) {
        const Box& here = slots[static_cast<std::size_t>(s)];
        if (here.Weight == 0)
            continue;
        left.Add(here);
        if (left.Weight >= box.Weight)
            break;
        const double error = left.Error() + box.Without(left).Error();
        if (error < bestError) {
            bestError = error;
            bestCut = s;
        }
    }
    if (bestCut < 0)
        return false;
    const auto begin = colors.begin() + static_cast<std::ptrdiff_t>(box.Begin);
    const auto end = colors.begin() + static_cast<std::ptrdiff_t>(box.End);
    const auto middle = std::partition(
        begin, end, [&](const WeightedColor& c) { return slot(c.Value) <= bestCut; });
    if (middle == begin || middle == end) // cannot happen with whole weights; never an empty box
        return false;
    const auto cut = static_cast<std::size_t>(middle - colors.begin());
    second = BoxOf(colors, cut, box.End);
    box = BoxOf(colors, box.Begin, cut);
    return true;
}

// The start of the refinement: the colours cut into boxes, always the box of the largest
// squared error in two, until there are as many boxes as colours asked for or no box can be cut;
// each box gives its mean.
std::vector<Color> SplitByVariance(std::vector<WeightedColor>& colors, int limit) {
    std::vector<Box> boxes{BoxOf(colors, 0, colors.size())};
    std::vector<bool> whole(1, false); // a box of one colour cannot be cut
    while (static_cast<int>(boxes.size()) < limit) {
        std::size_t worst = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (!whole[i] && (worst == boxes.size() || boxes[i].Error() > boxes[worst].Error()))
                worst = i;
        if (worst == boxes.size())
            break;
        Box second;
        if (!SplitBox(colors, boxes[worst], second)) {
            whole[worst] = true;
            continue;
        }
        boxes.push_back(second);
        whole.push_back(false);
    }
    // A colour's own box is where the first round starts looking for its nearest colour.
    std::vector<Color> palette;
    for (const Box& box : boxes) {
        for (std::size_t i = box.Begin; i < box.End; ++i)
            colors[i].Nearest = static_cast<int>(palette.size());
        palette.push_back(box.Mean());
    }
    return palette;
}

// For each palette colour, the squared distance within which it is surely the nearest: a
// quarter of the squared distance to its nearest neighbour (half the distance; whatever lies
// nearer to the colour than that lies nearer to it than to the neighbour, or any other).
std::vector<float> SureReach(const std::vector<Color>& palette) {
    std::vector<float> reach(palette.size(), INFINITY);
    for (std::size_t i = 0; i < palette.size(); ++i)
        for (std::size_t j = i + 1; j < palette.size(); ++j) {
            const float quarter = palette[i].SquaredDistance(palette[j]) / 4;
            reach[i] = std::min(reach[i], quarter);
            reach[j] = std::min(reach[j], quarter);
        }
    return reach;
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
    const std::vector<float> reach = SureReach(palette);
    for (WeightedColor& sample : samples) {
        // The colour it went to last time is the best place to start looking, and often the
        // answer: the palette moves less and less from round to round.
        const auto last = static_cast<std::size_t>(sample.Nearest);
        if (sample.Value.SquaredDistance(palette[last]) > reach[last])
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
    std::vector<WeightedColor> samples = SampleColors(reader);
    std::vector<Color> palette;
    if (!samples.empty()) {
        palette = SplitByVariance(samples, limit);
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
