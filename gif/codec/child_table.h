#pragma once
// TChildTable: the LZW encoder's string table as a direct index. A string is the code of the
// string without its last pixel (the prefix) followed by that pixel; the table holds the
// string's code at [pixel << 12 | prefix], or 0 where it holds no such string (0 is a root
// code, never a string's). So "does the string go on" is one load, with no search and no
// collision, and the table can never run full. The entries of one pixel value lie side by
// side for all prefixes: strings made close in time have codes close together, so the
// entries a picture's common colours need share cache lines; and the loop that follows the
// strings finds the next entry from the prefix alone, the pixel's part being worked out
// beside it. 2 MiB in all, of which a frame touches only what its colours use.
//
// The encoder writes the entries itself, through Entries(), and notes beside each code where
// its entry lies, through Slots(), so that forgetting the strings of a table clears only the
// entries that were made.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/core/object.h"

namespace gifimage {

class TChildTable : public host::TObject {
public:
    // Codes are 12 bits wide; pixels at most 8.
    static constexpr int kCodeBits = 12;
    static constexpr int kCodeCount = 1 << kCodeBits;
    static constexpr int kPixelCount = 256;

    TChildTable();
    std::string ClassName() const override { return "TChildTable"; }

    // The entries of one pixel value, indexed by prefix.
    std::uint16_t* Column(int pixel) { return Entries_.get() + (std::size_t(pixel) << kCodeBits); }
    // For each code, the index of the entry that holds it (pixel << 12 | prefix).
    std::uint32_t* Slots() { return Slots_.get(); }

    // Lends the table for one frame; it must be empty.
    void Start() { InUse_ = true; }
    // Clears the entries of the codes firstCode up to (not including) endCode.
    void Forget(int firstCode, int endCode);
    // Forget, at the end of the frame: the table is empty again.
    void Finish(int firstCode, int endCode);
    // A table kept for the next frame starts empty, also when its frame failed on the way.
    void BeforeReuse();

private:
    struct TFree {
        void operator()(void* block) const { std::free(block); }
    };
    // Zeroed memory from the system, whose pages only count once a frame writes to them.
    template <class T> using TBlock = std::unique_ptr<T[], TFree>;
    template <class T> static TBlock<T> ZeroedBlock(std::size_t count);

    TBlock<std::uint16_t> Entries_;
    TBlock<std::uint32_t> Slots_;
    // Lent and not finished: which entries are in use is not known.
    bool InUse_ = false;
};

} // namespace gifimage
