#pragma once
// The standard CRC-32 (reflected polynomial 0xEDB88320, initial value and final xor all ones):
// the checksum that zip, PNG and zlib's crc32 compute, so a frame's checksum can be compared
// with any other tool's.

#include <cstddef>
#include <cstdint>

namespace gifimage::cli {

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count);

} // namespace gifimage::cli
