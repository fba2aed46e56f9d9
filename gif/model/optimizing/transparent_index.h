#pragma once
// Finding a transparent colour index for a frame that has none yet, so that the optimiser can
// let the screen show through where the frame repeats what is already there.

#include <array>
#include <cstdint>
#include <vector>

namespace gifimage {

class TGIFDocument;
class TGIFFrame;

// What the frames of the global table hold, gathered once for a pass over many frames, so that
// each frame's question costs nothing more than its own pixels: the pixel values they hold
// and the transparent indices they use, in the order they were found.
class TGlobalTableUse {
public:
    explicit TGlobalTableUse(const TGIFDocument& image);

    // Whether some frame of the global table holds index among its pixels. Merging writes only
    // indices inside the table, so for an index at or beyond its end the answer stays true.
    bool Holds(int index) const { return Held_[static_cast<std::size_t>(index)]; }
    const std::vector<std::uint8_t>& TransparentIndices() const { return Transparent_; }
    // The image's MaxIndexBits as it was then, for weighing pixel data.
    int ImageIndexBits() const { return ImageIndexBits_; }
    // A frame of the global table took index as its transparent colour.
    void AddTransparent(std::uint8_t index);

private:
    std::array<bool, 256> Held_{};
    std::array<bool, 256> IsTransparent_{};
    std::vector<std::uint8_t> Transparent_;
    int ImageIndexBits_;
};

// Which of the 256 indices the frame's pixels hold.
std::array<bool, 256> HeldIndices(const TGIFFrame& frame);

// Whether value occurs among the count bytes; false for a count of 0.
bool ContainsIndex(const std::uint8_t* bytes, std::uint8_t value, std::int64_t count);

// Whether the frame's table (its local one, else the global one) has room for one more colour
// that no pixel of the frames using that table already holds. Damaged files can hold indices
// beyond their table; such an index must not turn transparent.
bool CanAddTransparentColor(const TGIFFrame& frame, const TGlobalTableUse& use);

// The first index of the frame's table that none of its pixels holds, or -1.
int UnusedIndex(const TGIFFrame& frame);

// Whether ObtainTransparentIndex has an index to give: CanAddTransparentColor, or with reuse
// an index of the frame's table that none of its pixels uses.
bool CanObtainTransparentIndex(const TGIFFrame& frame, bool reuse, const TGlobalTableUse& use);

// An index the frame may use as its transparent colour, one that none of its pixels holds:
// with reuse, an index of its table that none of its pixels uses; else black added to its
// local table; else the transparent index of another frame of the global table, shared; else
// black added to the global table. Call only when CanObtainTransparentIndex.
std::uint8_t ObtainTransparentIndex(TGIFFrame& frame, bool reuse, TGlobalTableUse& use);

} // namespace gifimage
