#pragma once
// TPaletteSearch: the nearest of a list of colours to any colour, by squared distance. The
// colours are sorted by brightness (red + green + blue), and the search runs outward from the
// brightness of the colour asked for: a colour whose brightness lies d away is at least
// d / sqrt(3) away, so the search stops as soon as that bound passes the best distance found.

#include <vector>

namespace gifimage {

struct TSearchColor {
    float Red = 0, Green = 0, Blue = 0;
    float Brightness() const { return Red + Green + Blue; }
    float SquaredDistance(const TSearchColor& other) const {
        const float r = Red - other.Red, g = Green - other.Green, b = Blue - other.Blue;
        return r * r + g * g + b * b;
    }
};

class TPaletteSearch {
public:
    // The colours are copied; they must not be empty.
    explicit TPaletteSearch(const std::vector<TSearchColor>& colors);

    // The position in the list of the nearest colour; of equal distances the one found first.
    int Nearest(const TSearchColor& color) const;

private:
    std::vector<TSearchColor> Sorted_; // by brightness
    std::vector<float> Brightness_;    // of Sorted_
    std::vector<int> Positions_;       // of Sorted_ in the list given
};

} // namespace gifimage
