#pragma once
// An animation for the editing tests, of the library and of the command alike.

#include "tests/support/gif_builder.h"

namespace testsupport {

// 6 x 4 pixels, four frames of 10, 20, 30 and 40 hundredths: a full opaque picture kept, a
// transparent frame restored to the background, an interlaced one restored to the previous
// picture and one with a table of its own and a transparent colour, without disposal; looping
// 3 times.
Bytes MixedAnimation();

} // namespace testsupport
