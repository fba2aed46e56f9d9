#pragma once
// TRLEEncoder: the run-length encoder. Its code stream reads as ordinary LZW, but it never
// searches for repeated strings: each pixel goes out as its own root code, and a run of one
// colour steers the decoder's table instead. Right after a clear code the codes the decoder is
// about to create stand for runs of 1, 2, 3, ... pixels of the first colour, so a run of n
// pixels costs about the square root of 2n codes. The encoder follows the decoder's table size
// and code width itself and sends a clear code before the width would grow where that is not
// worth it.

#include <cstdint>
#include <string>

#include "gif/codec/gif_encoder.h"

namespace gifimage {

class TRLEEncoder final : public TGIFEncoder {
public:
    std::string ClassName() const override { return "TRLEEncoder"; }

    // Floor of the square root of x >= 0.
    static std::int64_t IntegerSqrt(std::int64_t x);
    // The codes that sending count pixels of one colour as growing runs takes when at most
    // limit codes fit between two clear codes.
    static std::int64_t TriangleCost(std::int64_t count, std::int64_t limit);

protected:
    void EmitClear() override;
    void EncodePixels() override;

private:
    // Every code but the clear and end codes goes out here: it counts the codes since the last
    // clear, widens the codes where the decoder does and clears where the limit says.
    void EmitCounted(int code);
    void RaiseClearLimit() { ClearAt_ = RunCodeBudget_; }
    void RestoreClearLimit();
    // The code for a run of count pixels of the colour whose runs the table holds.
    int RunCode(std::int64_t count) const {
        return count == 1 ? RunPixel_ : FirstFreeCode_ + static_cast<int>(count) - 2;
    }
    // The ways to send a finished run of RunPixel_ (EmitRun picks one).
    void EmitRunAfterClear(std::int64_t count);
    void EmitRunByClearOrRepeat(std::int64_t count);
    void EmitRunFromTable(std::int64_t count);
    void EmitRun(std::int64_t count);

    // Codes allowed after a clear while a run is sent: the decoder's table then fills up to
    // 4094.
    int RunCodeBudget_ = 0;
    // Codes after a clear at which the decoder first widens.
    int WidthStepInit_ = 0;
    // Codes after a clear at which a clear goes out while no run is being sent: before the
    // first widening, except for the smallest code sizes, where the table would fill too soon.
    int ClearIntervalInit_ = 0;
    int RunPixel_ = -1;
    // The longest run of TableRunPixel_ the decoder's table holds; 0 after a clear.
    std::int64_t LongestTableRun_ = 0;
    int TableRunPixel_ = 0;
    int CodesSinceClear_ = 0;
    int ClearAt_ = 0;
    int WidenAt_ = 0;
};

} // namespace gifimage
