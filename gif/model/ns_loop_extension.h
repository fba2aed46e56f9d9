#pragma once
// The looping extension ("NETSCAPE2.0" or "ANIMEXTS1.0"): how often an animation repeats
// (0 = without end) and an optional buffering hint.

#include <cstdint>

#include "gif/model/application_extension.h"

namespace gifimage {

class TGIFAppExtNSLoop : public TGIFApplicationExtension {
public:
    static const TGIFExtensionClass ClassInfo;

    explicit TGIFAppExtNSLoop(TExtensionHost* frame);
    const TGIFExtensionClass& Class() const override { return ClassInfo; }

    std::uint16_t LoopCount() const { return LoopCount_; }
    // Painters read the count as they play: the change holds the document's lock.
    void SetLoopCount(std::uint16_t value);
    std::uint32_t BufferingBytes() const { return BufferingBytes_; }
    void SetBufferingBytes(std::uint32_t value) { BufferingBytes_ = value; }

    // 03 01 loop count, then 05 02 buffering bytes when there are any, then the terminator.
    void WriteAppData(host::TStream& stream) override;
    // Sub-blocks are told apart by the low three bits of their first byte; unknown kinds and
    // extra bytes are skipped. A sub-block too short for its kind raises "Invalid GIF data".
    void ReadAppData(host::TStream& stream) override;

private:
    std::uint16_t LoopCount_ = 0;
    std::uint32_t BufferingBytes_ = 0;
};

} // namespace gifimage
