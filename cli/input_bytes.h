#pragma once
// The whole of an input file in memory, for the commands that need its bytes as they stand
// (optimize keeps them when it finds nothing smaller) or read a picture of another form.

#include <cstdint>
#include <string>
#include <vector>

namespace gifimage::cli {

// The bytes of file; "-" stands for standard input. Read through the file layer, so that a
// file that cannot be read raises its error with the system's reason ("Cannot open file
// "x.png". No such file or directory", "... Is a directory"). An endless producer on a pipe
// is stopped at 1 GiB, with an EStreamError.
std::vector<std::uint8_t> ReadInputBytes(const std::string& file);

} // namespace gifimage::cli
