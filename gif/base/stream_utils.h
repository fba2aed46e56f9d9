#pragma once
// The small stream helpers the readers and writers share.

#include <cstdint>

#include "host/core/stream.h"

namespace gifimage {

// Writes one byte; a stream that refuses it raises EWriteError, so that a file cut short is
// never reported as written.
void WriteByteTo(host::TStream& stream, std::uint8_t value);

// Reads one byte; 0 when the stream has no more.
std::uint8_t ReadByteFrom(host::TStream& stream);

// Reads exactly count bytes or raises GIFException "Premature end of data"; the bytes that did
// arrive stay in the buffer.
void ReadExact(host::TStream& stream, void* buffer, std::int64_t count);

// The next byte that is not 0 (zero bytes between blocks are skipped); false at the end.
bool NextBlockByte(host::TStream& stream, std::uint8_t& byte);

// Bits per pixel needed for count colours: 0 for 0, else the smallest b >= 1 with 2^b >= count.
int BitsForColorCount(int count);

} // namespace gifimage
