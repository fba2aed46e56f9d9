#pragma once
// TPaletteSearch: the nearest of a list of colours to any colour, by squared distance. The
// colours are sorted by their position along the axis in which they spread most, and the
// search runs outward from the position of the colour asked for: a colour whose position lies
// d away is at least d away, so the search stops as soon as d passes the best distance found.

#include <vector>

namespace gifimage {

struct TSearchColor {
    float Red = 0, Green = 0, Blue = 0;
    float SquaredDistance(const TSearchColor& other) const {
        const float r = Red - other.Red, g = Green - other.Green, b = Blue - other.Blue;
        return r * r + g * g + b * b;
    }
};

class TPaletteSearch {
public:
    // The colours are copied; they must not be empty.
    explicit TPaletteSearch(const std::vector<TSearchColor>& colors);

    // The position in the list of the nearest colour. A hint, the position of a colour likely
    // to be near (the answer for a similar colour), lets the search stop sooner.
    int Nearest(const TSearchColor& color, int hint = 0) const;

private:
    float Along(const TSearchColor& color) const {
        return Axis_.Red * color.Red + Axis_.Green * color.Green + Axis_.Blue * color.Blue;
    }

    std::vector<TSearchColor> Colors_; // as given
    TSearchColor Axis_;                // of unit length
    std::vector<TSearchColor> Sorted_; // by position along the axis
    std::vector<float> Along_;         // of Sorted_
    std::vector<int> Positions_;       // of Sorted_ in the list given
};

} // namespace gifimage
