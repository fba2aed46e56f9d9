#pragma once
// TLZWEncoder: the LZW compressor. It extends the longest string found in the table by one
// pixel at a time, sends the string's code when the extension is new and enters the extension
// under the next free code. The code width grows right after the code sent while the next free
// code already lies beyond the width, as a decoder widens when its own next free code reaches
// the power of two; when a new string would need code 4095 a clear code starts the table anew.

#include <cstdint>
#include <memory>
#include <string>

#include "gif/codec/gif_encoder.h"
#include "gif/codec/hash_table.h"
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

    int NextCode_ = 0;
    // The string table while the pixels are encoded: the thread's, lent for this frame.
    THashTable* CodeTable_ = nullptr;
    std::unique_ptr<TLossyMatch> Lossy_;
};

} // namespace gifimage
