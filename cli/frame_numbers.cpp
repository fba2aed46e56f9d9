#include "cli/frame_numbers.h"

#include <charconv>
#include <sstream>

namespace gifimage::cli {

namespace {

std::optional<int> Number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// "7", "-1", "0-3" or "-3--1": the dash of a range is the first one after the first character.
std::optional<TFrameRange> ParseItem(const std::string& item) {
    const std::size_t dash = item.find('-', 1);
    const auto first = Number(item.substr(0, dash));
    if (!first)
        return std::nullopt;
    if (dash == std::string::npos)
        return TFrameRange{*first, *first};
    const auto last = Number(item.substr(dash + 1));
    if (!last)
        return std::nullopt;
    return TFrameRange{*first, *last};
}

// A negative number counts from the end; one still below 0 stays below it.
int FromEnd(int number, int count) {
    return number < 0 ? number + count : number;
}

} // namespace

std::optional<std::vector<TFrameRange>> ParseFrameList(const std::string& text) {
    std::vector<TFrameRange> ranges;
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        const auto range = ParseItem(item);
        if (!range)
            return std::nullopt;
        ranges.push_back(*range);
    }
    if (ranges.empty() || text.ends_with(","))
        return std::nullopt;
    return ranges;
}

std::vector<int> ResolveFrameList(const std::vector<TFrameRange>& ranges, int count) {
    std::vector<int> indices;
    for (const TFrameRange& range : ranges) {
        const int first = FromEnd(range.First, count);
        const int last = FromEnd(range.Last, count);
        // A range that leaves the animation is not spelled out (0-2000000000 would fill the
        // memory): its stray end alone is enough to be refused.
        if (first < 0 || first >= count || last < 0 || last >= count) {
            indices.push_back(first < 0 || first >= count ? first : last);
            continue;
        }
        const int step = first <= last ? 1 : -1;
        for (int index = first;; index += step) {
            indices.push_back(index);
            if (index == last)
                break;
        }
    }
    return indices;
}

} // namespace gifimage::cli
