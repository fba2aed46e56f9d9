#pragma once
// Writing a command's output file so that a failure never leaves a half-written file behind:
// the bytes go to a new file beside the target, are flushed to the disk and renamed over it.
// The new file has no name while it is written where the file system allows it; elsewhere a
// fatal signal removes it. Either way nothing is left behind.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gifimage::cli {

// Replaces the file out (or, through a symbolic link, the file it names) with bytes. On any
// failure the new file is removed, out is left as it was, and the answer says what went wrong
// ("cannot write it: ..."). An out of "-" is standard output, written as it is.
std::optional<std::string> ReplaceFile(const std::string& out,
                                       const std::vector<std::uint8_t>& bytes);

// Takes the next bytes of the output; false when they could not be written (errno says why).
using TByteSink = std::function<bool(const std::uint8_t* bytes, std::size_t count)>;
// The same for output made as it is written, too large to hold in memory twice: write hands
// the bytes to its sink in pieces and answers false when it could not (an exception it lets
// out counts as that too, with its message).
std::optional<std::string> ReplaceFileWith(const std::string& out,
                                           const std::function<bool(const TByteSink&)>& write);

} // namespace gifimage::cli
