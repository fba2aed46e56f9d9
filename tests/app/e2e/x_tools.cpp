#include "tests/app/e2e/x_tools.h"

#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The number after a label in xwininfo's report, such as "  Width: 367".
int NumberAfter(const std::string& report, const std::string& label) {
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        throw std::runtime_error("xwininfo did not report " + label);
    return std::stoi(report.substr(at + label.size()));
}

// The screenshot command for an area of the root window, with the output file last.
std::vector<std::string> ImportCommand(const Geometry& area, const std::string& output) {
    const std::string crop = std::to_string(area.Width) + "x" + std::to_string(area.Height) + "+" +
                             std::to_string(area.X) + "+" + std::to_string(area.Y);
    return {"import", "-window", "root", "-crop", crop, "+repage", "-depth", "8", output};
}

} // namespace

std::optional<std::string> FindWindow(const Environment& display, const std::string& namePattern,
                                      int limitSeconds) {
    const CommandResult found =
        Run({"xdotool", "search", "--sync", "--onlyvisible", "--name", namePattern}, display,
            std::chrono::seconds(limitSeconds));
    const std::vector<std::string> windows = Lines(found.Output);
    if (found.ExitCode != 0 || windows.empty())
        return std::nullopt;
    return windows.front();
}

std::vector<std::string> VisibleWindowsOfClass(const Environment& display,
                                               const std::string& windowClass) {
    return Lines(
        Run({"xdotool", "search", "--onlyvisible", "--class", windowClass}, display).Output);
}

Geometry WindowGeometry(const Environment& display, const std::string& window) {
    const std::vector<std::string> which = window == "root"
                                               ? std::vector<std::string>{"-root"}
                                               : std::vector<std::string>{"-id", window};
    std::vector<std::string> command{"xwininfo"};
    command.insert(command.end(), which.begin(), which.end());
    const std::string report = Run(command, display).Output;
    return {NumberAfter(report, "Absolute upper-left X:"),
            NumberAfter(report, "Absolute upper-left Y:"), NumberAfter(report, "Width:"),
            NumberAfter(report, "Height:")};
}

std::string WindowStates(const Environment& display, const std::string& window) {
    return Run({"xprop", "-id", window, "_NET_WM_STATE"}, display).Output;
}

void Xdotool(const Environment& display, const std::vector<std::string>& commands) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), commands.begin(), commands.end());
    if (Run(command, display).ExitCode != 0)
        throw std::runtime_error("xdotool failed");
}

void SaveScreenshot(const Environment& display, const Geometry& area, const std::string& path) {
    Run(ImportCommand(area, path), display);
}

// Read as a binary PPM: "P6", width, height and the maximum value 255 as text, one whitespace
// byte, then three bytes a pixel.
Screenshot Screenshot::Take(const Environment& display, const Geometry& area) {
    const CommandResult shot = Run(ImportCommand(area, "ppm:-"), display);
    Screenshot screenshot;
    std::istringstream in(shot.Output);
    std::string magic;
    int maxValue = 0;
    in >> magic >> screenshot.Width_ >> screenshot.Height_ >> maxValue;
    in.get();
    if (shot.ExitCode != 0 || magic != "P6" || maxValue != 255)
        throw std::runtime_error("import gave no screenshot");
    screenshot.Rgb_.resize(static_cast<std::size_t>(screenshot.Width_) * screenshot.Height_ * 3);
    in.read(reinterpret_cast<char*>(screenshot.Rgb_.data()),
            static_cast<std::streamsize>(screenshot.Rgb_.size()));
    if (!in)
        throw std::runtime_error("import gave a short screenshot");
    return screenshot;
}

Rgb Screenshot::Pixel(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * Width_ + x) * 3;
    return {Rgb_[at], Rgb_[at + 1], Rgb_[at + 2]};
}

} // namespace e2e
