#pragma once
// Writing a command's output file so that a failure never leaves a half-written file behind:
// the bytes go to a new file beside the target, are flushed to the disk and renamed over it.
// The new file has no name while it is written where the file system allows it; elsewhere a
// fatal signal removes it. Either way nothing is left behind.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gifimage::cli {

// Replaces the file out (or, through a symbolic link, the file it names) with bytes. On any
// failure the new file is removed, out is left as it was, and the answer says what went wrong
// ("cannot write it: ..."). An out of "-" is standard output, written as it is.
std::optional<std::string> ReplaceFile(const std::string& out,
                                       const std::vector<std::uint8_t>& bytes);

} // namespace gifimage::cli
