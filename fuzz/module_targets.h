#pragma once
// What the fuzzers of the framework modules run on one input, through the entry points the
// frameworks call; replayed by the tests like the library's targets (fuzz_targets.h).

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// gdk-pixbuf's loader: the bytes fed in pieces to an incremental load, the animation stepped
// through, its first picture saved again.
void LoadThroughPixbufModule(const std::uint8_t* data, std::size_t size);
// Qt's handler: every picture read as QImageReader and QMovie read them, the first written
// again.
void ReadThroughQtHandler(const std::uint8_t* data, std::size_t size);

} // namespace fuzzing
