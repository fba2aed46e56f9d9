#pragma once
// TLZWEncoder: the LZW compressor. It extends the longest string found in the table by one
// pixel at a time, sends the string's code when the extension is new and enters the extension
// under the next free code. The code width grows right after the code sent while the next free
// code already lies beyond the width, as a decoder widens when its own next free code reaches
// the power of two; when a new string would need code 4095 a clear code starts the table anew,
// unless the encoder was told to keep a full table (TFullTable).

#include <cstdint>
#include <memory>
#include <string>

#include "gif/codec/child_table.h"
#include "gif/codec/gif_encoder.h"
#include "gif/codec/lossy_match.h"

namespace gifimage {

// What the encoder does once its table holds the 4095 codes a string may take. A decoder whose
// table is full enters no strings and reads 12-bit codes until the next clear code, so the
// strings of a full table may go on serving the picture: where they suit it they code more
// pixels per code than a table built anew would for a long while.
struct TFullTable {
    // 0: a clear code at once, as encoders do by default. Otherwise the table stays, and after
    // every Window codes sent with it the pixels those codes covered are weighed against the
    // most that any such window since the table filled covered: a clear code goes out once a
    // window covers less than Keep / 8 of that. A Keep of 0 never clears.
    int Window = 0;
    int Keep = 0;
};

class TLZWEncoder final : public TGIFEncoder {
public:
    TLZWEncoder() = default;
    // A lossy encoder: where the table knows no exact string, lossy may offer a near one.
    explicit TLZWEncoder(std::unique_ptr<TLossyMatch> lossy) : Lossy_(std::move(lossy)) {}
    // An exact encoder that does with a full table what full says.
    explicit TLZWEncoder(TFullTable full) : Full_(full) {}
    std::string ClassName() const override { return "TLZWEncoder"; }

    // After Encode: whether the table filled on the way, so that another rule for a full table
    // could have written other bytes.
    bool TableFilled() const { return TableFilled_; }

protected:
    void EmitCode(int code) override;
    void EmitClear() override;
    void EncodePixels() override;

private:
    // Codes stop one short of 4096: the clear goes out as soon as a string would need 4095.
    static constexpr int kLastTableCode = 4094;
    static constexpr int kMaxCodeWidth = 12;

    // The walk's state, kept in locals by the loops: the packed bytes they store could
    // otherwise alias it and force reloads after every code.
    struct TWalk {
        TCodeBits Codes;
        // The code of the longest string read so far that the table knows.
        std::uint32_t Prefix;
        unsigned NextCode;
        int Width;
        // Once the next free code passes this, the width grows or (at 12 bits) a clear is due:
        // the string just entered took code 1 << Width, which the codes after the one just
        // sent may name (or at 12 bits code 4095, which no string may take).
        unsigned WidthBound;
        // Only while a full table stays: the codes and pixels of the window under way, and the
        // most pixels a window covered since the table filled.
        bool Full = false;
        int WindowCodes = 0;
        std::int64_t WindowPixels = 0;
        std::int64_t MostPixels = 0;
    };
    // The code of the string prefix followed by pixel, or 0. The column is worked out from the
    // pixel alone, beside the walk, which then waits for nothing but the load of the entry.
    static std::uint32_t ChildOf(const std::uint16_t* entries, std::uint32_t prefix,
                                 std::uint32_t pixel) {
        const std::uint16_t* const column =
            entries + (std::size_t{pixel} << TChildTable::kCodeBits);
        return column[prefix];
    }
    static unsigned WidthBoundFor(int width) {
        return width < kMaxCodeWidth ? 1u << width : unsigned{kLastTableCode} + 1;
    }

    // Encodes the pixels from pixel to end, all valid. Where the table knows no string and
    // kLossy holds, Lossy_ may offer a near one; the exact encoder's loop does without.
    // Returns where it stopped: at end, or after the pixel whose code filled a table that is
    // to stay.
    template <bool kLossy>
    const std::uint8_t* EncodeStretch(TChildTable& table, TWalk& walk, const std::uint8_t* pixel,
                                      const std::uint8_t* end);
    // Encodes with a full table, which enters nothing, from pixel to end, all valid; returns
    // where it stopped: at end, or after the pixel whose code a clear code followed.
    const std::uint8_t* EncodeFullStretch(TChildTable& table, TWalk& walk,
                                          const std::uint8_t* pixel, const std::uint8_t* end);
    // The window of a full table just ended: whether it covered too few pixels to keep it.
    bool WindowFellShort(TWalk& walk) const;
    // A clear code at the width in force; the table starts anew.
    void StartTableAnew(TChildTable& table, TWalk& walk);
    // The next free code passed the walk's bound: the codes widen, or a clear code goes out
    // and the table starts anew. Taken and given by value, so that the loops' state never has
    // its address taken.
    TWalk PassWidthBound(TChildTable& table, TWalk walk);
    // The walk's state goes back to the members, for the last code or an error.
    void HandBack(const TWalk& walk);

    int NextCode_ = 0;
    std::unique_ptr<TLossyMatch> Lossy_;
    TFullTable Full_;
    bool TableFilled_ = false;
};

} // namespace gifimage
