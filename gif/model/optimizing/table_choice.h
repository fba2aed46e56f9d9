#pragma once
// Choosing between the two values some pixels of a frame may take with the LZW encoder's table
// in mind: a pixel that repeats what the screen shows may keep its colour or take the
// transparent one (and a transparent one the colour behind it), and the encoder packs best the
// values whose strings its table already knows.

#include <cstdint>
#include <vector>

namespace gifimage {

// pixels are a frame's indices in the order the encoder reads them, free marks those that may
// take their value in other instead, and chosen (1 a pixel that takes its other value, 0 one
// that keeps its own) is a choice among them, which this refines. It parses the pixels as the
// encoder does, building the same table (a clear code when it fills), but each code takes the
// longest string of the table that the pixels match when each free pixel may be either of its
// values, the value chosen before winning where two strings are as long. The encoder, given
// the pixels so chosen, sends exactly those codes: no string of its table matches them
// further. (A search tries at most 1024 strings off the chosen values; past that bound the
// encoder may now and then find a string longer than the parse did.) Answers the bits of the
// parse's codes, with the clear and end codes.
std::int64_t FollowTable(std::vector<std::uint8_t>& chosen, const std::vector<std::uint8_t>& pixels,
                         const std::vector<std::uint8_t>& free,
                         const std::vector<std::uint8_t>& other);

} // namespace gifimage
