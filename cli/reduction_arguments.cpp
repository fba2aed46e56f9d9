#include "cli/reduction_arguments.h"

#include <charconv>

#include "cli/command.h"

namespace gifimage::cli {

namespace {

struct TNamedDither {
    const char* Name;
    TDitherMethod Method;
};

const TNamedDither kDithers[] = {
    {"none", ditherNone},
    {"floyd-steinberg", ditherFloydSteinberg},
    {"stucki", ditherStucki},
    {"sierra", ditherSierra},
    {"jarvis", ditherJarvisJudiceNinke},
    {"stevenson-arce", ditherStevensonArce},
    {"burkes", ditherBurkes},
};

} // namespace

std::optional<int> NumberInRange(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<int> ParseReduction(std::ostream& err, const std::string& command,
                                  const std::string& colors, const std::string& ditherName,
                                  int& colorCount, TDitherMethod& dither) {
    const auto count = NumberInRange(colors, 2, 256);
    if (!count)
        return UsageError(err, command, "bad colour count '" + colors + "' (2 to 256)");
    colorCount = *count;
    for (const TNamedDither& entry : kDithers)
        if (ditherName == entry.Name) {
            dither = entry.Method;
            return std::nullopt;
        }
    return UsageError(err, command, "unknown dither '" + ditherName + "'");
}

} // namespace gifimage::cli
