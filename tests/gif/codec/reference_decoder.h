#pragma once
// A plain LZW decoder for comparison: one value at a time through an output stack, codes read
// bit by bit, every string followed through the table. It handles damaged data the way ours is
// meant to, and is slow; the tests check that ours decodes every input exactly like it.

#include "tests/gif/codec/lzw_fixtures.h"

namespace lzwtest {

TDecoded ReferenceDecode(const TBytes& bytes, const TFrame& frame);

} // namespace lzwtest
