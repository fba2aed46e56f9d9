#include "cli/explode_pattern.h"

#include <cctype>

namespace gifimage::cli {

namespace {

// The conversion at text[at] ('%'): its length when it is %d, %0Nd or %Nd (N below 100,
// which no frame number needs more of); 0 otherwise.
std::size_t NumberConversion(const std::string& text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) &&
           end - at <= 3)
        ++end;
    return end < text.size() && text[end] == 'd' ? end + 1 - at : 0;
}

// Walks the pattern: calls number(at, length) for each number conversion, literal(c) for
// every other character; false on a stray '%'.
template <typename Number, typename Literal>
bool WalkPattern(const std::string& pattern, Number number, Literal literal) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            literal(pattern[i]);
        } else if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            literal('%');
            ++i;
        } else if (const std::size_t length = NumberConversion(pattern, i)) {
            number(i, length);
            i += length - 1;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsExplodePattern(const std::string& pattern) {
    int conversions = 0;
    return WalkPattern(
               pattern, [&](std::size_t, std::size_t) { ++conversions; }, [](char) {}) &&
           conversions == 1;
}

std::string ExplodedName(const std::string& pattern, int number) {
    std::string name;
    WalkPattern(
        pattern,
        [&](std::size_t at, std::size_t length) {
            const std::string digits = std::to_string(number);
            const std::string width = pattern.substr(at + 1, length - 2);
            const std::size_t wanted = width.empty() ? 0 : std::stoul(width);
            if (digits.size() < wanted)
                name.append(wanted - digits.size(), width[0] == '0' ? '0' : ' ');
            name += digits;
        },
        [&](char c) { name += c; });
    return name;
}

} // namespace gifimage::cli
