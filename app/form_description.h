#pragma once
// The calendar window as designed: the settings that Form1, Image1 and PopupMenu1 are created
// with. The design sizes and position hold only until the day's picture gives the window its
// size and the first show centres it.

#include "host/core/colors.h"

namespace lumette::form {

inline constexpr const char* kCaption = "Lumette";
// Shows through the transparent parts of the picture.
inline constexpr host::TColor kColor = host::clSkyBlue;
inline constexpr int kDesignLeft = 531;
inline constexpr int kDesignTop = 517;
inline constexpr int kDesignClientWidth = 113;
inline constexpr int kDesignClientHeight = 105;
inline constexpr const char* kIcon = ":/lumette/lumette-icon.png";

// Image1 sits at the top left of the client area.
inline constexpr int kImageDesignWidth = 105;
inline constexpr int kImageDesignHeight = 105;

// PopupMenu1: Beenden, a separator N1, WWW1 (whose caption is the home page's address).
inline constexpr const char* kBeendenCaption = "Lumette beenden";
inline constexpr const char* kBeendenPicture = ":/lumette/menu-quit.png";
inline constexpr const char* kWWW1Picture = ":/lumette/menu-web.png";

} // namespace lumette::form
