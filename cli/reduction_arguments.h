#pragma once
// The colour reduction's options as gifimage convert and gifimage optimize read them alike:
// --colors N and --dither NAME, with one table of dither names and one wording of their
// usage errors.

#include <optional>
#include <ostream>
#include <string>

#include "gif/base/settings.h"

namespace gifimage::cli {

// The dither used when none is named (the help texts say so too).
inline constexpr const char* kDefaultDither = "floyd-steinberg";

// Reads the values of --colors (2 to 256) and --dither (a name of the table) into colorCount
// and dither. On a bad value, writes the usage error of command to err and answers exitUsage.
std::optional<int> ParseReduction(std::ostream& err, const std::string& command,
                                  const std::string& colors, const std::string& ditherName,
                                  int& colorCount, TDitherMethod& dither);

// A whole number from low to high written as text, else nothing.
std::optional<int> NumberInRange(const std::string& text, int low, int high);

} // namespace gifimage::cli
