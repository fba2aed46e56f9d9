#include "gif/model/optimizing/table_choice.h"

#include <algorithm>
#include <array>
#include <bit>

#include "gif/base/stream_utils.h"
#include "gif/codec/child_table.h"
#include "gif/codec/thread_spare.h"

namespace gifimage {

namespace {

// The string that takes code 4095 brings the clear code, as the encoder writes it.
constexpr unsigned kClearAt = 4095;
// The strings off the chosen values a search for the longest string tries at most: where most
// pixels are free and the table holds strings of both their values, every string of the table
// could match, and a search would visit thousands of them for one code. The corpus and the
// day pictures come out the same with the bound as without it (with 64, 0.1 % larger).
constexpr int kMostBranches = 1024;
constexpr std::uint32_t kCodeMask = (1u << TChildTable::kCodeBits) - 1;

std::uint32_t SlotOf(std::uint32_t prefix, std::uint32_t pixel) {
    return pixel << TChildTable::kCodeBits | prefix;
}

// The parse: the table as the encoder builds it, and the values each pixel may take.
class TFlexibleParse {
public:
    TFlexibleParse(TChildTable& table, const std::vector<std::uint8_t>& chosen,
                   const std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& free,
                   const std::vector<std::uint8_t>& other)
        : Table_(table), Entries_(table.Column(0)), Slots_(table.Slots()), Pixels_(pixels),
          Free_(free), Other_(other), FirstCode_(FirstStringCode()), Preferred_(pixels.size()),
          Second_(pixels.size()) {
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            Preferred_[i] = chosen[i] != 0 ? other[i] : pixels[i];
            Second_[i] = free[i] == 0 ? Preferred_[i] : chosen[i] != 0 ? pixels[i] : other[i];
        }
    }

    // The value of every pixel, as the codes of the parse hold them.
    std::vector<std::uint8_t> Values();
    // After Values: about the bits the encoder writes for them.
    std::int64_t Bits() const { return Bits_; }

private:
    struct TMatch {
        std::uint32_t Code;
        std::size_t Length;
    };

    // The first code a string takes: after the roots, the clear code and the end code of the
    // smallest code size that holds every value (2 at least, as the encoder writes it).
    unsigned FirstStringCode() const {
        int largest = 0;
        for (std::size_t i = 0; i < Pixels_.size(); ++i)
            largest = std::max<int>({largest, Pixels_[i], Free_[i] != 0 ? Other_[i] : 0});
        return (1u << std::max(2, BitsForColorCount(largest + 1))) + 2;
    }
    // The value chosen for pixel i first, then its other one (the same when it has none).
    std::array<std::uint32_t, 2> Options(std::size_t i) const {
        return {Preferred_[i], Second_[i]};
    }
    // The longest string of the table from the pixel at from on, whose value is root. Depth
    // first, the chosen values before the others, so that the first string of a length found
    // is the one with the most chosen values early on.
    TMatch Longest(std::size_t from, std::uint32_t root);
    // The string of code goes into values from from on.
    void Spell(std::uint32_t code, std::size_t length, std::size_t from,
               std::vector<std::uint8_t>& values) const;
    // Enters the string prefix followed by pixel under the next code.
    void Enter(std::uint32_t prefix, std::uint32_t pixel, unsigned code) {
        const std::uint32_t slot = SlotOf(prefix, pixel);
        Entries_[slot] = static_cast<std::uint16_t>(code);
        Slots_[code] = slot;
    }

    TChildTable& Table_;
    std::uint16_t* const Entries_;
    std::uint32_t* const Slots_;
    const std::vector<std::uint8_t>& Pixels_;
    const std::vector<std::uint8_t>& Free_;
    const std::vector<std::uint8_t>& Other_;
    const unsigned FirstCode_;
    // Each pixel's value as chosen, and its other one (the same where it has none), side by
    // side for the walk along the table.
    std::vector<std::uint8_t> Preferred_;
    std::vector<std::uint8_t> Second_;
    std::vector<TMatch> Stack_;
    std::int64_t Bits_ = 0;
};

std::vector<std::uint8_t> TFlexibleParse::Values() {
    std::vector<std::uint8_t> values(Pixels_.size());
    unsigned next = FirstCode_;
    bool hasPrevious = false;
    std::uint32_t previous = 0;
    // The codes' widths as the encoder's grow: the first clear code's, and one more once the
    // string entered took the last code of a width.
    const int startWidth = std::bit_width(FirstCode_ - 2);
    int width = startWidth;
    Bits_ = width;
    for (std::size_t i = 0; i < Pixels_.size();) {
        // The string before and this one's first value take code 4095: the table starts anew
        // before this string, after a clear code.
        if (hasPrevious && next == kClearAt) {
            Table_.Forget(static_cast<int>(FirstCode_), static_cast<int>(next));
            next = FirstCode_;
            hasPrevious = false;
            Bits_ += 2 * width;
            width = startWidth;
        }
        // The encoder enters the string before followed by this one's first value before it
        // reads on, so each first value is tried with its entry in the table.
        const std::array<std::uint32_t, 2> roots = Options(i);
        TMatch best{0, 0};
        std::uint32_t bestRoot = roots[0];
        for (std::size_t r = 0; r < (roots[1] != roots[0] ? 2u : 1u); ++r) {
            if (hasPrevious)
                Enter(previous, roots[r], next);
            const TMatch match = Longest(i, roots[r]);
            if (hasPrevious)
                Entries_[SlotOf(previous, roots[r])] = 0;
            if (match.Length > best.Length) {
                best = match;
                bestRoot = roots[r];
            }
        }
        if (hasPrevious) {
            Enter(previous, bestRoot, next++);
            Bits_ += width;
            if (next > 1u << width && width < TChildTable::kCodeBits)
                ++width;
        }
        Spell(best.Code, best.Length, i, values);
        previous = best.Code;
        hasPrevious = true;
        i += best.Length;
    }
    Table_.Forget(static_cast<int>(FirstCode_), static_cast<int>(next));
    // The last string's code and the end code.
    Bits_ += 2 * width;
    return values;
}

TFlexibleParse::TMatch TFlexibleParse::Longest(std::size_t from, std::uint32_t root) {
    TMatch best{root, 1};
    Stack_.assign(1, best);
    const std::size_t end = Pixels_.size();
    int branches = 0;
    while (!Stack_.empty()) {
        TMatch node = Stack_.back();
        Stack_.pop_back();
        // Along the chosen values, leaving each other value's string for later.
        for (;;) {
            if (node.Length > best.Length)
                best = node;
            const std::size_t at = from + node.Length;
            if (at == end)
                break;
            if (Second_[at] != Preferred_[at] && branches < kMostBranches)
                if (const std::uint32_t child = Entries_[SlotOf(node.Code, Second_[at])];
                    child != 0) {
                    Stack_.push_back({child, node.Length + 1});
                    ++branches;
                }
            const std::uint32_t child = Entries_[SlotOf(node.Code, Preferred_[at])];
            if (child == 0)
                break;
            node = {child, node.Length + 1};
        }
    }
    return best;
}

void TFlexibleParse::Spell(std::uint32_t code, std::size_t length, std::size_t from,
                           std::vector<std::uint8_t>& values) const {
    for (std::size_t k = length; k-- > 1;) {
        const std::uint32_t slot = Slots_[code];
        values[from + k] = static_cast<std::uint8_t>(slot >> TChildTable::kCodeBits);
        code = slot & kCodeMask;
    }
    values[from] = static_cast<std::uint8_t>(code);
}

} // namespace

std::int64_t FollowTable(std::vector<std::uint8_t>& chosen, const std::vector<std::uint8_t>& pixels,
                         const std::vector<std::uint8_t>& free,
                         const std::vector<std::uint8_t>& other) {
    if (pixels.empty())
        return 0;
    TThreadSpare<TChildTable> spare;
    TChildTable& table = *spare;
    table.Start();
    TFlexibleParse parse(table, chosen, pixels, free, other);
    const std::vector<std::uint8_t> values = parse.Values();
    table.Finish(0, 0);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        chosen[i] = free[i] != 0 && values[i] == other[i];
    return parse.Bits();
}

} // namespace gifimage
