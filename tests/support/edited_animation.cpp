#include "tests/support/edited_animation.h"

namespace testsupport {

namespace {

// A graphic control's packed byte: the disposal and whether a transparent colour is given.
std::uint8_t Packed(int disposal, bool transparent) {
    return static_cast<std::uint8_t>(disposal << 2 | (transparent ? 1 : 0));
}

} // namespace

Bytes MixedAnimation() {
    return Animation(
        6, 4,
        {Loop(3),
         Frame(0, 0, 6, 4, {0, 1, 2, 3, 0, 1, 1, 2, 3, 0, 1, 2, 2, 3, 0, 1, 2, 3, 3, 0, 1, 2, 3, 0},
               10, 1),
         Frame(1, 1, 3, 2, {0, 3, 0, 3, 0, 2}, 20, 2, 0),
         // Rows stored as interlacing orders three of them: 0, 2, 1.
         GraphicControl(Packed(3, false), 30, 0), Image(2, 0, 2, 3, {1, 1, 3, 3, 2, 2}, 2, 0x40),
         GraphicControl(Packed(0, true), 40, 3),
         WithLocalTable(Image(0, 2, 4, 2, {0, 1, 3, 2, 3, 3, 1, 0}), 4)});
}

} // namespace testsupport
