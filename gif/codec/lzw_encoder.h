#pragma once
// TLZWEncoder: the LZW compressor. It extends the longest string found in the table by one
// pixel at a time, sends the string's code when the extension is new and enters the extension
// under the next free code. The code width grows right after the code sent while the next free
// code already lies beyond the width, as a decoder widens when its own next free code reaches
// the power of two; when a new string would need code 4095 a clear code starts the table anew.

#include <cstdint>
#include <memory>
#include <string>

#include "gif/codec/child_table.h"
#include "gif/codec/gif_encoder.h"
#include "gif/codec/lossy_match.h"

namespace gifimage {

class TLZWEncoder final : public TGIFEncoder {
public:
    TLZWEncoder() = default;
    // A lossy encoder: where the table knows no exact string, lossy may offer a near one.
    explicit TLZWEncoder(std::unique_ptr<TLossyMatch> lossy) : Lossy_(std::move(lossy)) {}
    std::string ClassName() const override { return "TLZWEncoder"; }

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
    };
    static unsigned WidthBoundFor(int width) {
        return width < kMaxCodeWidth ? 1u << width : unsigned{kLastTableCode} + 1;
    }

    // Encodes the pixels from pixel to end, all valid. Where the table knows no string and
    // kLossy holds, Lossy_ may offer a near one; the exact encoder's loop does without.
    template <bool kLossy>
    void EncodeStretch(TChildTable& table, TWalk& walk, const std::uint8_t* pixel,
                       const std::uint8_t* end);
    // The next free code passed the walk's bound: the codes widen, or a clear code goes out
    // and the table starts anew. Taken and given by value, so that the loops' state never has
    // its address taken.
    TWalk PassWidthBound(TChildTable& table, TWalk walk);
    // The walk's state goes back to the members, for the last code or an error.
    void HandBack(const TWalk& walk);

    int NextCode_ = 0;
    std::unique_ptr<TLossyMatch> Lossy_;
};

} // namespace gifimage
