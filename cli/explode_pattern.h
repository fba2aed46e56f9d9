#pragma once
// The file names of `gifimage edit --explode`: a pattern with one %d (with an optional
// zero-padded width, %03d) that takes the frame's number, and %% for a percent sign.

#include <optional>
#include <string>

namespace gifimage::cli {

// Whether pattern holds exactly one number conversion and no other.
bool IsExplodePattern(const std::string& pattern);

// The pattern with number in place of its conversion.
std::string ExplodedName(const std::string& pattern, int number);

} // namespace gifimage::cli
