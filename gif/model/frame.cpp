#include "gif/model/frame.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/base/stream_utils.h"
#include "gif/codec/lzw_decoder.h"
#include "gif/codec/lzw_reach.h"
#include "gif/model/color_usage.h"
#include "gif/model/decode_ahead.h"
#include "gif/model/document_lock.h"
#include "gif/model/graphic_control_extension.h"
#include "host/core/exceptions.h"

namespace gifimage {

TGIFFrame::TGIFFrame(TGIFDocument* document, TFrameOwner* owner)
    : TGIFItem(document, owner != nullptr ? owner->FrameWarnings() : nullptr), Owner_(owner),
      LocalColorMap_(this), Extensions_(document, Warnings(), this) {
    Descriptor_.Separator = bsImageSeparator;
}

TGIFFrame::~TGIFFrame() {
    // Out of its document's list, no painter reaches the frame any more.
    if (Owner_ != nullptr)
        Owner_->FrameDestroyed(this);
    ClearFrame();
}

void TGIFFrame::ExtensionDestroyed(const TGIFExtension* extension) {
    Extensions_.Detach(extension);
}

void TGIFFrame::ControlExtensionMade(TGIFGraphicControlExtension* control) {
    if (ControlExtension_ == nullptr)
        ControlExtension_ = control;
}

void TGIFFrame::ControlExtensionDestroyed(const TGIFGraphicControlExtension* control) {
    if (ControlExtension_ == control)
        ControlExtension_ = nullptr;
}

int TGIFFrame::HostColorCount() const {
    return EffectiveColorMap().EntryCount();
}

void TGIFFrame::CountTableUsage(TColorUsage& usage, int entryCount) const {
    CountPixelUsage(Pixels_.get(), PixelBytes_, usage, entryCount);
}

void TGIFFrame::RemapTableUsage(const TColorRemap& map) {
    RemapPixelBytes(Pixels_.get(), PixelBytes_, map);
    if (HasTransparency_ && ControlExtension_ != nullptr)
        ControlExtension_->SetTransparentIndex(map[ControlExtension_->TransparentIndex()]);
}

TGIFGraphicControlExtension* TGIFFrame::LastControlExtension() const {
    for (int k = Extensions_.ItemCount() - 1; k >= 0; --k)
        if (auto* control = dynamic_cast<TGIFGraphicControlExtension*>(Extensions_.ExtensionAt(k)))
            return control;
    return nullptr;
}

TGIFGraphicControlExtension& TGIFFrame::MakeControlExtension() {
    if (ControlExtension_ == nullptr)
        Extensions_.Append(std::make_unique<TGIFGraphicControlExtension>(this));
    return *ControlExtension_;
}

TDocumentLock* TGIFFrame::HostLock() const {
    return Unlisted_ ? nullptr : LockOf(OwnerImage());
}

// Painter threads read the frame with its document's lock held: every edit here takes it.
void TGIFFrame::Locked(const std::function<void()>& edit) {
    TDocumentLock::RunOn(HostLock(), edit);
}

void TGIFFrame::SetDelay(int hundredths) {
    if (hundredths < 0 || hundredths > 0xFFFF)
        RaiseGIFError(messages::sBadDelay);
    Locked(
        [&] { MakeControlExtension().SetDelayHundredths(static_cast<std::uint16_t>(hundredths)); });
}

void TGIFFrame::SetDisposal(int disposal) {
    if (disposal < 0 || disposal > 7)
        RaiseGIFError(messages::sBadDisposal);
    Locked([&] {
        TGIFGraphicControlExtension* control = LastControlExtension();
        if (control == nullptr)
            control = &MakeControlExtension();
        control->SetDisposalMode(static_cast<std::uint8_t>(disposal));
    });
}

void TGIFFrame::SetTransparentIndex(int index) {
    if (index > 255)
        RaiseGIFError(messages::sBadColorIndex);
    Locked([&] {
        if (index < 0) {
            if (ControlExtension_ != nullptr)
                ControlExtension_->SetTransparentFlag(false);
        } else {
            TGIFGraphicControlExtension& control = MakeControlExtension();
            control.SetTransparentFlag(true);
            control.SetTransparentIndex(static_cast<std::uint8_t>(index));
        }
        Announce(TFrameChange::PixelsChanged);
    });
}

void TGIFFrame::EditPixels(const std::function<void(std::uint8_t* pixels)>& edit) {
    Locked([&] {
        EnsurePixels();
        edit(Pixels_.get());
        Announce(TFrameChange::PixelsChanged);
    });
}

void TGIFFrame::SetHasTransparency(bool value) {
    Locked([&] { HasTransparency_ = value; });
}

void TGIFFrame::SetControlExtension(TGIFGraphicControlExtension* extension) {
    Locked([&] { ControlExtension_ = extension; });
}

void TGIFFrame::SetTransparentColor(host::TColor color) {
    if (color == host::clNone) {
        SetTransparentIndex(-1);
        return;
    }
    const int index = EffectiveColorMap().FindColor(color);
    if (index < 0)
        RaiseGIFError(messages::sInvalidColor);
    SetTransparentIndex(index);
}

void TGIFFrame::Announce(TFrameChange change) {
    if (Observer_)
        Observer_->FrameChanged(change);
}

TGIFVersion TGIFFrame::RequiredVersion() const {
    TGIFVersion result = LocalColorMap_.IsSorted() ? gifVersion89a : gifVersion87a;
    for (int i = 0; i < Extensions_.ItemCount() && result < gifVersion89a; ++i)
        result = std::max(result, Extensions_.ItemAt(i)->RequiredVersion());
    return result;
}

void TGIFFrame::ResetFrame() {
    Locked([this] { ClearFrame(); });
}

void TGIFFrame::ClearFrame() {
    Extensions_.FreeAll();
    LocalColorMap_.RemoveAll();
    DropPixels();
    // The size goes to 0 without asking the logical screen to fit the frame: an empty frame
    // needs no room, and growing the screen here could fail on another frame that lies beyond
    // it, while the frame is being destroyed.
    Descriptor_.Height = 0;
    Descriptor_.Width = 0;
    HasTransparency_ = false;
    ControlExtension_ = nullptr;
    Announce(TFrameChange::PixelsChanged);
}

bool TGIFFrame::IsEmpty() const {
    return !Pixels_ || PixelBytes_ == 0 || FrameHeight() == 0 || FrameWidth() == 0;
}

std::int64_t TGIFFrame::ReserveArea(std::int64_t unreached) {
    const std::int64_t size = std::int64_t{FrameWidth()} * FrameHeight();
    unreached = std::clamp<std::int64_t>(unreached, 0, size);
    if (Owner_ != nullptr)
        Owner_->ReservePixels(size, unreached);
    return unreached;
}

void TGIFFrame::AllocatePixels(bool zeroed, std::int64_t unreached) {
    Locked([&] { MakePixels(zeroed, unreached); });
}

void TGIFFrame::MakePixels(bool zeroed, std::int64_t unreached) {
    DropPixels();
    const std::int64_t size = std::int64_t{FrameWidth()} * FrameHeight();
    if (size == 0)
        return;
    unreached = ReserveArea(unreached);
    try {
        const auto bytes = static_cast<std::size_t>(size);
        Pixels_.reset(zeroed ? new std::uint8_t[bytes]() : new std::uint8_t[bytes]);
    } catch (const std::bad_alloc&) {
        if (Owner_ != nullptr)
            Owner_->ReturnPixels(size, unreached);
        throw host::EOutOfMemory();
    }
    PixelBytes_ = size;
    UnreachedPixels_ = unreached;
}

void TGIFFrame::ReleasePixels() {
    Locked([this] { DropPixels(); });
}

void TGIFFrame::DropPixels() {
    if (PixelBytes_ > 0 && Owner_ != nullptr)
        Owner_->ReturnPixels(PixelBytes_, UnreachedPixels_);
    Pixels_.reset();
    PixelBytes_ = 0;
    UnreachedPixels_ = 0;
}

void TGIFFrame::EnsurePixels() {
    if (!Pixels_)
        AllocatePixels();
    if (PixelBytes_ == 0)
        RaiseGIFError(messages::sImageEmpty);
}

const std::uint8_t* TGIFFrame::RowPointer(int y) const {
    if (y < 0 || y > FrameHeight() - 1)
        RaiseGIFError(messages::sBadPixelCoordinates);
    if (!Pixels_ || PixelBytes_ == 0)
        RaiseGIFError(messages::sImageEmpty);
    return Pixels_.get() + std::int64_t{y} * FrameWidth();
}

std::uint8_t TGIFFrame::PixelAt(int x, int y) const {
    if (x < 0 || x > FrameWidth() - 1)
        RaiseGIFError(messages::sBadPixelCoordinates);
    return RowPointer(y)[x];
}

void TGIFFrame::SetFrameBounds(int left, int top, int width, int height) {
    // The logical screen grows to hold the frame, and it cannot grow past 16 bits: a frame
    // that would need more (or a negative bound) is refused before anything changes, instead
    // of leaving a screen that wrapped round to a size smaller than the frame.
    if (left < 0 || top < 0 || width < 0 || height < 0 || std::int64_t{left} + width > 0xFFFF ||
        std::int64_t{top} + height > 0xFFFF)
        RaiseGIFError(messages::sScreenTooLarge);
    TImageDescriptor descriptor = Descriptor_;
    descriptor.Left = static_cast<std::uint16_t>(left);
    descriptor.Top = static_cast<std::uint16_t>(top);
    descriptor.Width = static_cast<std::uint16_t>(width);
    descriptor.Height = static_cast<std::uint16_t>(height);
    Locked([&] { TakeDescriptor(descriptor); });
    // Outside the lock: a screen that grows drops the off-screen picture, which asks the
    // current painter to stop, and the painters' list is never taken inside the lock.
    FitScreen();
}

void TGIFFrame::SetDescriptor(const TImageDescriptor& descriptor) {
    Locked([&] { TakeDescriptor(descriptor); });
}

void TGIFFrame::TakeDescriptor(const TImageDescriptor& descriptor) {
    const bool sizeChanged = descriptor.Width != FrameWidth() || descriptor.Height != FrameHeight();
    Descriptor_ = descriptor;
    Descriptor_.Separator = bsImageSeparator;
    if (sizeChanged) {
        Announce(TFrameChange::PixelsChanged);
        MakePixels(true, 0);
    }
}

void TGIFFrame::SetInterlaced(bool interlaced) {
    Locked([&] {
        Descriptor_.PackedByte =
            static_cast<std::uint8_t>(interlaced ? Descriptor_.PackedByte | idInterlaced
                                                 : Descriptor_.PackedByte & ~idInterlaced);
    });
}

void TGIFFrame::FitScreen() {
    if (Owner_ == nullptr)
        return;
    const int right = FrameLeft() + FrameWidth();
    const int bottom = FrameTop() + FrameHeight();
    bool warned = false;
    if (Owner_->ScreenWidth() < right) {
        if (Owner_->ScreenWidth() >= 1) {
            ReportWarning(1, messages::sBadWidth);
            warned = true;
        }
        Owner_->SetScreenWidth(right);
    }
    if (Owner_->ScreenHeight() < bottom) {
        if (Owner_->ScreenHeight() >= 1) {
            ReportWarning(1, messages::sBadHeight);
            warned = true;
        }
        Owner_->SetScreenHeight(bottom);
    }
    if (warned)
        ReportWarning(1, messages::sScreenSizeExceeded);
}

host::TRect TGIFFrame::FrameBounds() const {
    return host::Bounds(FrameLeft(), FrameTop(), FrameWidth(), FrameHeight());
}

TGIFColorMap& TGIFFrame::EffectiveColorMap() {
    if (LocalColorMap_.EntryCount() > 0)
        return LocalColorMap_;
    if (Owner_ != nullptr && Owner_->GlobalTable().EntryCount() > 0)
        return Owner_->GlobalTable();
    return LocalColorMap_;
}

const TGIFColorMap& TGIFFrame::EffectiveColorMap() const {
    return const_cast<TGIFFrame*>(this)->EffectiveColorMap();
}

TImageDescriptor TGIFFrame::DescriptorToWrite() const {
    // The interlace bit and the reserved bits stay, with a table or without: the pixels are
    // written in the order the descriptor announces.
    TImageDescriptor written = Descriptor_;
    written.PackedByte &= idInterlaced | idReserved;
    if (LocalColorMap_.EntryCount() > 0)
        written.PackedByte = static_cast<std::uint8_t>(written.PackedByte | idLocalColorTable |
                                                       (LocalColorMap_.IsSorted() ? idSort : 0) |
                                                       (ColorResolutionBits() & idColorTableSize));
    return written;
}

void TGIFFrame::LoadFromStream(host::TStream& stream) {
    LoadFromStream(stream, nullptr);
}

void TGIFFrame::LoadUnlisted(host::TStream& stream, TDecodeAhead* ahead) {
    Unlisted_ = true;
    LoadFromStream(stream, ahead);
    Unlisted_ = false;
}

void TGIFFrame::LoadFromStream(host::TStream& stream, TDecodeAhead* ahead) {
    // The reader reads a frame before it joins an image: only the reset of a frame that may
    // play takes the lock.
    ResetFrame();
    const int next = Extensions_.ReadRun(stream);
    // A run of extensions that ends at the trailer, or at the end of the stream, forms a frame
    // without image.
    if (next < 0 || next == bsTrailer)
        return;
    ReadImage(stream, ahead);
}

void TGIFFrame::ReadImage(host::TStream& stream, TDecodeAhead* ahead) {
    ReadExact(stream, &Descriptor_, sizeof Descriptor_);
    if (Descriptor_.Height == 0 || Descriptor_.Width == 0) {
        Descriptor_.Height =
            static_cast<std::uint16_t>(Owner_ != nullptr ? Owner_->ScreenHeight() : 0);
        Descriptor_.Width =
            static_cast<std::uint16_t>(Owner_ != nullptr ? Owner_->ScreenWidth() : 0);
        ReportWarning(1, messages::sScreenSizeExceeded);
    }
    if (std::int64_t{Descriptor_.Width} * Descriptor_.Height > MaxFramePixels)
        RaiseGIFError(messages::sFrameTooLarge);
    if ((Descriptor_.PackedByte & idLocalColorTable) != 0)
        LocalColorMap_.ReadTable(stream, 2 << (Descriptor_.PackedByte & idColorTableSize));
    DecodeFramePixels(stream, ahead);
    Announce(TFrameChange::Decoded);
}

void TGIFFrame::DecodeFramePixels(host::TStream& stream, TDecodeAhead* ahead) {
    const std::int64_t area = std::int64_t{FrameWidth()} * FrameHeight();
    // Pixels the coded data does not reach keep the transparent colour, or 0.
    const std::uint8_t fill = HasTransparency_ && ControlExtension_ != nullptr
                                  ? ControlExtension_->TransparentIndex()
                                  : 0;
    TLZWTarget target{nullptr, FrameWidth(), FrameHeight(), IsInterlaced(), fill};
    const auto warn = [this](const std::string& message) { ReportWarning(1, message); };
    if (std::optional<TDecodedPixels> decoded =
            ahead != nullptr ? ahead->Take(stream.Position(), target) : std::nullopt) {
        // The storage and the budget's decision as below; then what the decoder reported.
        DropPixels();
        UnreachedPixels_ = ReserveArea(area - std::min(area, decoded->ReachablePixels));
        Pixels_ = std::move(decoded->Pixels);
        PixelBytes_ = area;
        for (const std::string& message : decoded->Warnings)
            warn(message);
        if (decoded->Error)
            std::rethrow_exception(decoded->Error);
        stream.SetPosition(decoded->DataEnd);
        return;
    }
    // The decoder writes every pixel, those its data does not reach too. Those are what the
    // budget counts: a few bytes of data cannot announce a screenful of pixels unnoticed.
    MakePixels(false, area - ReachablePixelsUpTo(stream, area));
    target.Pixels = Pixels_.get();
    DecodeLZWPixels(stream, target, warn);
}

} // namespace gifimage
