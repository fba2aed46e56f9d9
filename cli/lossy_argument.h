#pragma once
// --lossy[=N] as edit and optimize read it: a bare --lossy means the default threshold, a value
// goes with '=' (so that the word after a bare --lossy stays a file).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gifimage::cli {

// The threshold a bare --lossy stands for.
inline constexpr int kDefaultLossy = 20;

// args with each bare --lossy (before a "--") written as --lossy=20.
std::vector<std::string> WithLossyDefault(const std::vector<std::string>& args);

// The value of --lossy (empty: not given, 0) as a threshold from 0 to 200; on a bad value,
// writes the usage error of command to err and answers the exit status.
std::optional<int> ParseLossy(std::ostream& err, const std::string& command,
                              const std::string& value, int& threshold);

} // namespace gifimage::cli
