#pragma once
// TGIFHeader: the signature, the logical screen descriptor and the global colour table that
// start every GIF stream.

#include <cstdint>
#include <functional>
#include <memory>

#include "gif/model/global_color_map.h"
#include "gif/model/item.h"

namespace gifimage {

#pragma pack(push, 1)
// The seven descriptor bytes as they stand in the stream (little-endian fields).
struct TLogicalScreenDescriptor {
    std::uint16_t LogicalWidth;
    std::uint16_t LogicalHeight;
    std::uint8_t PackedByte;
    std::uint8_t BackgroundIndex;
    std::uint8_t AspectByte;
};
#pragma pack(pop)
static_assert(sizeof(TLogicalScreenDescriptor) == 7);

// Packed byte of the logical screen descriptor.
inline constexpr std::uint8_t lsdGlobalColorTable = 0x80;
inline constexpr std::uint8_t lsdColorResolution = 0x70;
inline constexpr std::uint8_t lsdSort = 0x08;
inline constexpr std::uint8_t lsdColorTableSize = 0x07;

// What the header asks of the document that holds it to describe the whole stream; the
// document is also the user of the global table.
class THeaderOwner : public TColorTableUser {
public:
    virtual int ColorResolution() const = 0;
    virtual int MaxIndexBits() const = 0;
    virtual TGIFVersion RequiredVersion() const = 0;
    // Runs an edit of the screen descriptor with the lock held that the painters of the
    // document read it under.
    virtual void EditScreen(const std::function<void()>& edit) = 0;

protected:
    ~THeaderOwner() = default;
};

class TGIFHeader : public TGIFItem {
public:
    // owner may be null: a header of its own, whose descriptor describes only its table.
    TGIFHeader(TGIFDocument* document, TGIFWarningSink* warnings, THeaderOwner* owner);
    ~TGIFHeader() override;
    std::string ClassName() const override { return "TGIFHeader"; }

    // Read-only: painters read the screen on their threads, so its bytes change only through
    // the setters, under the document's lock (the screen's size through the document).
    const TLogicalScreenDescriptor& ScreenDescriptor() const { return ScreenDescriptor_; }
    void SetBackgroundIndex(std::uint8_t index);
    void SetAspectByte(std::uint8_t aspect);
    TGIFGlobalColorMap& GlobalColorMap() { return *GlobalColorMap_; }
    const TGIFGlobalColorMap& GlobalColorMap() const { return *GlobalColorMap_; }

    void Assign(const host::TPersistent* source) override;
    // 89a when the global table is marked sorted or an aspect ratio is given. The version
    // written into the signature is the image's, in which the header takes no part.
    TGIFVersion RequiredVersion() const override;

    // Empties the global table and zeroes the seven descriptor bytes.
    void ResetHeader();
    // Recomputes the packed byte from the colour tables of the image.
    void PrepareScreenDescriptor();

    host::TColor BackgroundColor();
    int GlobalIndexBits() const { return GlobalColorMap_->BitsNeeded(); }
    int GlobalColorResolution() const { return GlobalIndexBits() - 1; }

    void SaveToStream(host::TStream& stream) override;
    void LoadFromStream(host::TStream& stream) override;

private:
    friend class TGIFDocument; // sizes the screen and renumbers its background under its lock
    TLogicalScreenDescriptor& EditableScreen() { return ScreenDescriptor_; }
    void EditScreen(const std::function<void()>& edit);

    THeaderOwner* Owner_;
    TLogicalScreenDescriptor ScreenDescriptor_{};
    std::unique_ptr<TGIFGlobalColorMap> GlobalColorMap_;
};

} // namespace gifimage
