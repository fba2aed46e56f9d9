#pragma once
// Frame numbers as the edit command reads them: "0-3,7,5", counted from 0, in the order given;
// a negative number counts from the end (-1 is the last frame), and a range may run down
// ("5-2" is 5, 4, 3, 2).

#include <optional>
#include <string>
#include <vector>

namespace gifimage::cli {

// One item of a list, as written; resolved against a frame count later.
struct TFrameRange {
    int First;
    int Last;
};

// The ranges of text, or nothing when it is no list (empty, or an item that is no number).
std::optional<std::vector<TFrameRange>> ParseFrameList(const std::string& text);

// The frame indices the ranges name in an animation of count frames. A number outside the
// animation stays outside (below 0 or from count up), for the library to refuse with its count.
std::vector<int> ResolveFrameList(const std::vector<TFrameRange>& ranges, int count);

} // namespace gifimage::cli
