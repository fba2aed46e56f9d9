#include "gif/color/nearest_color_lookup.h"

namespace gifimage {

TNearestColorLookup::TNearestColorLookup(host::gdi::HPALETTE palette)
    : TColorLookup(palette), Cache_(kKeyCount, -1) {
    ColorCount_ =
        static_cast<int>(host::gdi::GetPaletteEntries(palette, 0, 256, PaletteCopy_.data()));
    std::vector<TSearchColor> colors;
    for (int i = 0; i < ColorCount_; ++i) {
        const auto& e = PaletteCopy_[static_cast<std::size_t>(i)];
        colors.push_back({static_cast<float>(e.peRed), static_cast<float>(e.peGreen),
                          static_cast<float>(e.peBlue)});
        // The lower index wins when two palette colours share a key.
        std::int16_t& cached = Cache_[static_cast<std::size_t>(Key(e.peRed, e.peGreen, e.peBlue))];
        if (cached == -1)
            cached = static_cast<std::int16_t>(i);
    }
    if (!colors.empty())
        Search_ = std::make_unique<TPaletteSearch>(colors);
}

int TNearestColorLookup::NearestToCentre(int key) const {
    if (!Search_)
        return 0;
    const auto centre = [](int bits) { return static_cast<float>((bits & 0x3F) << 2 | 2); };
    return Search_->Nearest({centre(key >> 12), centre(key >> 6), centre(key)});
}

} // namespace gifimage
