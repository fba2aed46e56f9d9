#include "host/core/colors.h"

#include <array>

namespace host {

COLORREF GetSysColor(int index) {
    // A light desktop theme: what the system colours look like when nothing else says.
    static constexpr std::array<COLORREF, 31> kSystemColors = {
        RGB(200, 200, 200), // scroll bar
        RGB(0, 128, 128),   // background
        RGB(0, 84, 227),    // active caption
        RGB(122, 150, 223), // inactive caption
        RGB(240, 240, 240), // menu
        RGB(255, 255, 255), // window
        RGB(100, 100, 100), // window frame
        RGB(0, 0, 0),       // menu text
        RGB(0, 0, 0),       // window text
        RGB(255, 255, 255), // caption text
        RGB(180, 180, 180), // active border
        RGB(244, 247, 252), // inactive border
        RGB(171, 171, 171), // app workspace
        RGB(51, 153, 255),  // highlight
        RGB(255, 255, 255), // highlight text
        RGB(240, 240, 240), // button face
        RGB(160, 160, 160), // button shadow
        RGB(109, 109, 109), // grey text
        RGB(0, 0, 0),       // button text
        RGB(67, 78, 84),    // inactive caption text
        RGB(255, 255, 255), // button highlight
        RGB(105, 105, 105), // 3D dark shadow
        RGB(227, 227, 227), // 3D light
        RGB(0, 0, 0),       // info text
        RGB(255, 255, 225), // info background
        RGB(0, 0, 0),       // (unused)
        RGB(0, 102, 204),   // hot light
        RGB(185, 209, 234), // gradient active caption
        RGB(215, 228, 242), // gradient inactive caption
        RGB(51, 153, 255),  // menu highlight
        RGB(240, 240, 240), // menu bar
    };
    if (index < 0 || index >= static_cast<int>(kSystemColors.size()))
        return 0;
    return kSystemColors[static_cast<std::size_t>(index)];
}

TColor ColorToRGB(TColor color) {
    if (color < 0)
        return static_cast<TColor>(GetSysColor(color & 0xFF));
    return color;
}

} // namespace host
