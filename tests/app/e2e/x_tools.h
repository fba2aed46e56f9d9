#pragma once
// Looking at a display and acting on it from the outside, as a person at it would: the
// standard X tools find windows and read their place and state (xdotool, xwininfo, xprop),
// move and click the mouse (xdotool) and take screenshots (ImageMagick's import).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/e2e/process.h"

namespace e2e {

struct Geometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// The first visible window whose name matches the pattern, waiting up to the time limit.
std::optional<std::string> FindWindow(const Environment& display, const std::string& namePattern,
                                      int limitSeconds = 20);
// Every visible window of a window class.
std::vector<std::string> VisibleWindowsOfClass(const Environment& display,
                                               const std::string& windowClass);
// Place and size on the screen (the root window's for "root").
Geometry WindowGeometry(const Environment& display, const std::string& window);
// The states the window asks the window manager for (_NET_WM_STATE), as xprop prints them.
std::string WindowStates(const Environment& display, const std::string& window);

// Runs xdotool with the given commands, for example {"mousemove", "10", "20", "click", "3"}.
void Xdotool(const Environment& display, const std::vector<std::string>& commands);

struct Rgb {
    std::uint8_t Red, Green, Blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Writes a screenshot of an area of the screen to a file; the file name says the format.
void SaveScreenshot(const Environment& display, const Geometry& area, const std::string& path);

// A screenshot of an area of the screen.
class Screenshot {
public:
    static Screenshot Take(const Environment& display, const Geometry& area);

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    Rgb Pixel(int x, int y) const;
    friend bool operator==(const Screenshot&, const Screenshot&) = default;

private:
    int Width_ = 0, Height_ = 0;
    std::vector<std::uint8_t> Rgb_; // rows top first, three bytes a pixel
};

} // namespace e2e
