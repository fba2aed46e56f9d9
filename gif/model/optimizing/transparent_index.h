#pragma once
// Finding a transparent colour index for a frame that has none yet, so that the optimiser can
// let the screen show through where the frame repeats what is already there.

#include <cstdint>

namespace gifimage {

class TGIFFrame;

// Whether value occurs among the count bytes; false for a count of 0.
bool ContainsIndex(const std::uint8_t* bytes, std::uint8_t value, std::int64_t count);

// Whether the frame's table (its local one, else the global one) has room for one more colour
// that no pixel of the frames using that table already holds. Damaged files can hold indices
// beyond their table; such an index must not turn transparent.
bool CanAddTransparentColor(const TGIFFrame& frame);

// The first index of the frame's table that none of its pixels holds, or -1.
int UnusedIndex(const TGIFFrame& frame);

// Whether ObtainTransparentIndex has an index to give: CanAddTransparentColor, or with reuse
// an index of the frame's table that none of its pixels uses.
bool CanObtainTransparentIndex(const TGIFFrame& frame, bool reuse);

// An index the frame may use as its transparent colour, one that none of its pixels holds:
// with reuse, an index of its table that none of its pixels uses; else black added to its
// local table; else the transparent index of another frame of the global table, shared; else
// black added to the global table. Call only when CanAddTransparentColor.
std::uint8_t ObtainTransparentIndex(TGIFFrame& frame, bool reuse = false);

} // namespace gifimage
