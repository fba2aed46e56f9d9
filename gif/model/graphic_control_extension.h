#pragma once
// The graphic control extension (label 0xF9): a frame's delay, disposal and transparent colour.

#include <cstdint>
#include <functional>

#include "gif/model/extension.h"

namespace gifimage {

// What happens to a frame's area before the next frame is drawn (3 bits; 4 to 7 are kept as
// read).
enum TDisposalMethod : std::uint8_t {
    DisposalUnspecified = 0,
    DisposalKeep = 1,
    DisposalRestoreBackground = 2,
    DisposalRestorePrevious = 3,
};

#pragma pack(push, 1)
struct TGraphicControlBlock {
    std::uint8_t BlockSize;
    std::uint8_t PackedByte;
    std::uint16_t DelayHundredths;
    std::uint8_t TransparentIndex;
    std::uint8_t Terminator;
};
#pragma pack(pop)
static_assert(sizeof(TGraphicControlBlock) == 6);

inline constexpr std::uint8_t gcDisposalMask = 0x1C;
inline constexpr std::uint8_t gcUserInput = 0x02;
inline constexpr std::uint8_t gcTransparent = 0x01;

class TGIFGraphicControlExtension : public TGIFExtension {
public:
    static const TGIFExtensionClass ClassInfo;

    // The first graphic control extension made for a frame becomes its ControlExtension.
    explicit TGIFGraphicControlExtension(TExtensionHost* frame);
    ~TGIFGraphicControlExtension() override;
    const TGIFExtensionClass& Class() const override { return ClassInfo; }

    const TGraphicControlBlock& Block() const { return Block_; }

    std::uint8_t DisposalMode() const { return (Block_.PackedByte & gcDisposalMask) >> 2; }
    void SetDisposalMode(std::uint8_t value);
    bool TransparentFlag() const { return (Block_.PackedByte & gcTransparent) != 0; }
    // Also tells the frame whether it has a transparent colour.
    void SetTransparentFlag(bool value);
    std::uint8_t TransparentIndex() const { return Block_.TransparentIndex; }
    // An index beyond the frame's colour table warns "Invalid color index" and stores 0; an
    // empty table accepts any index.
    void SetTransparentIndex(std::uint8_t value);
    std::uint16_t DelayHundredths() const { return Block_.DelayHundredths; }
    // The setters hold the lock of the frame's document while they change the fields.
    void SetDelayHundredths(std::uint16_t value);
    bool WaitForUserInput() const { return (Block_.PackedByte & gcUserInput) != 0; }

    // Always writes the standard form: block size 4, the fields, the terminator.
    void SaveToStream(host::TStream& stream) override;
    // Reads the body by its declared block size through its terminator; another size than 4
    // warns, a short body warns "Premature end of data" and leaves the frame's transparency
    // alone.
    void LoadFromStream(host::TStream& stream) override;

private:
    // Runs a change of the fields with the lock of the frame's document held.
    void Locked(const std::function<void()>& change);
    TGraphicControlBlock Block_{4, 0, 0, 0, 0};
};

} // namespace gifimage
