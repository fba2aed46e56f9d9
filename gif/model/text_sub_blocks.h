#pragma once
// Text kept as data sub-blocks (comments, plain text): each line is written as sub-blocks of
// at most 255 bytes, one terminator after the last line; on reading, every sub-block becomes
// one line of exactly its bytes: a zero byte is text like any other, and is written back.

#include "host/core/stream.h"
#include "host/core/string_list.h"

namespace gifimage {

void WriteTextSubBlocks(host::TStream& stream, const host::TStringList& lines);
void ReadTextSubBlocks(host::TStream& stream, host::TStringList& lines);

} // namespace gifimage
