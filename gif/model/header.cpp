#include "gif/model/header.h"

#include <cctype>
#include <cstring>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"

namespace gifimage {

namespace {

// The signature is accepted in any letter case.
bool IsGIFSignature(const std::uint8_t* bytes) {
    return std::toupper(bytes[0]) == 'G' && std::toupper(bytes[1]) == 'I' &&
           std::toupper(bytes[2]) == 'F';
}

} // namespace

TGIFHeader::TGIFHeader(TGIFDocument* document, TGIFWarningSink* warnings, THeaderOwner* owner)
    : TGIFItem(document, warnings), Owner_(owner),
      GlobalColorMap_(std::make_unique<TGIFGlobalColorMap>(owner)) {
    ResetHeader();
}

TGIFHeader::~TGIFHeader() {
    GlobalColorMap_.reset();
}

void TGIFHeader::Assign(const host::TPersistent* source) {
    if (const auto* header = dynamic_cast<const TGIFHeader*>(source)) {
        GlobalColorMap_->Assign(header->GlobalColorMap_.get());
        EditScreen([&] { ScreenDescriptor_ = header->ScreenDescriptor_; });
        return;
    }
    if (const auto* map = dynamic_cast<const TGIFColorMap*>(source)) {
        ResetHeader();
        GlobalColorMap_->Assign(map);
        return;
    }
    TGIFItem::Assign(source);
}

TGIFVersion TGIFHeader::RequiredVersion() const {
    return GlobalColorMap_->IsSorted() || ScreenDescriptor_.AspectByte != 0 ? gifVersion89a
                                                                            : gifVersion87a;
}

void TGIFHeader::ResetHeader() {
    GlobalColorMap_->RemoveAll();
    EditScreen([this] { ScreenDescriptor_ = {}; });
}

void TGIFHeader::SetBackgroundIndex(std::uint8_t index) {
    EditScreen([&] { ScreenDescriptor_.BackgroundIndex = index; });
}

void TGIFHeader::SetAspectByte(std::uint8_t aspect) {
    EditScreen([&] { ScreenDescriptor_.AspectByte = aspect; });
}

void TGIFHeader::EditScreen(const std::function<void()>& edit) {
    if (Owner_ != nullptr)
        Owner_->EditScreen(edit);
    else
        edit();
}

void TGIFHeader::PrepareScreenDescriptor() {
    const bool hasTable = GlobalColorMap_->EntryCount() > 0;
    std::uint8_t packed = 0;
    if (hasTable)
        packed = lsdGlobalColorTable | (GlobalColorMap_->IsSorted() ? lsdSort : 0);
    // With no table anywhere the resolution is -1, which masks to 7.
    const int resolution = Owner_ != nullptr ? Owner_->ColorResolution() : GlobalColorResolution();
    packed |= static_cast<std::uint8_t>((resolution << 4) & lsdColorResolution);
    const int widest = Owner_ != nullptr ? Owner_->MaxIndexBits() : GlobalIndexBits();
    const int sizeBits = (hasTable ? GlobalIndexBits() : widest) - 1;
    packed |= static_cast<std::uint8_t>(sizeBits & lsdColorTableSize);
    ScreenDescriptor_.PackedByte = packed;
}

host::TColor TGIFHeader::BackgroundColor() {
    return GlobalColorMap_->ColorAt(ScreenDescriptor_.BackgroundIndex);
}

void TGIFHeader::SaveToStream(host::TStream& stream) {
    const TGIFVersion version = Owner_ != nullptr ? Owner_->RequiredVersion() : RequiredVersion();
    if (version == gifVersionNone)
        RaiseGIFError(messages::sBadVersion);
    const char* signature = version == gifVersion87a ? "GIF87a" : "GIF89a";
    PrepareScreenDescriptor();
    stream.WriteBuffer(signature, 6);
    stream.WriteBuffer(&ScreenDescriptor_, sizeof ScreenDescriptor_);
    if ((ScreenDescriptor_.PackedByte & lsdGlobalColorTable) != 0)
        GlobalColorMap_->WriteTable(stream);
}

void TGIFHeader::LoadFromStream(host::TStream& stream) {
    const std::int64_t start = stream.Position();
    std::uint8_t signature[6];
    ReadExact(stream, signature, 6);
    if (!IsGIFSignature(signature)) {
        // Some containers put four bytes before the signature.
        stream.SetPosition(start);
        stream.Seek(4, host::TSeekOrigin::soCurrent);
        ReadExact(stream, signature, 6);
        if (!IsGIFSignature(signature))
            RaiseGIFError(messages::sBadSignature);
    }
    // The version bytes are not examined: readers accept any.
    ReadExact(stream, &ScreenDescriptor_, sizeof ScreenDescriptor_);
    if ((ScreenDescriptor_.PackedByte & lsdGlobalColorTable) != 0)
        GlobalColorMap_->ReadTable(stream, 2 << (ScreenDescriptor_.PackedByte & lsdColorTableSize));
    else
        GlobalColorMap_->RemoveAll();
}

} // namespace gifimage
