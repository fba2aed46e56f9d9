#pragma once
// What the fuzzers run on one input, also replayed by the tests on the inputs the fuzzers once
// failed on (tests/fuzz/regressions/TARGET/). Each target aborts when it finds a fault that
// no exception reports; damaged input that the library refuses is no fault.

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Load; write with each encoder; load that again: the frames must be the same.
void RoundTrip(const std::uint8_t* data, std::size_t size);
// Load; play the frames in a small view of the screen on a synchronous painter on the virtual
// clock, straight onto the destination and composed through the image's own picture, dithered
// and tiled; a sample of the inputs also on a painter thread.
void PlayAndCompose(const std::uint8_t* data, std::size_t size);
// Read as a BMP file, an icon and a metafile; import what loads as a frame, with a colour
// reduction and dithering; write it and read it back.
void ImportPicture(const std::uint8_t* data, std::size_t size);

} // namespace fuzzing
