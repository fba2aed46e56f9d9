#include "host/graphics/icon.h"

#include <mutex>

#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/blit.h"
#include "host/graphics/canvas.h"
#include "host/graphics/device_context.h"

namespace host {

namespace {

std::mutex DecoderLock;
TIconPngDecoder& Decoder() {
    static TIconPngDecoder decoder;
    return decoder;
}

// Decodes a PNG image when a decoder is installed; the mask comes from its alpha.
void DecodePng(gdi::IconImage& image) {
    TIconPngDecoder decoder;
    {
        std::lock_guard<std::mutex> guard(DecoderLock);
        decoder = Decoder();
    }
    if (!decoder)
        return;
    try {
        gdi::Surface color = decoder(image.Png);
        gdi::Surface mask(color.Width(), color.Height(), 1);
        for (int y = 0; y < color.Height(); ++y)
            for (int x = 0; x < color.Width(); ++x)
                mask.SetValue(x, y, color.Row(y)[4 * x + 3] < 128 ? 1 : 0);
        image.Width = color.Width();
        image.Height = color.Height();
        image.Color = std::move(color);
        image.Mask = std::move(mask);
    } catch (const std::exception&) {
        // An image that cannot be decoded is left out of the choice.
    }
}

} // namespace

namespace gdi {

bool GetIconInfo(HICON icon, ICONINFO& info) {
    const auto object = FindObjectAs<IconObject>(icon);
    if (!object)
        return false;
    info = ICONINFO{};
    info.hbmMask = AddBitmap(object->Mask, false);
    info.hbmColor = AddBitmap(object->Color, false);
    return true;
}

} // namespace gdi

void SetIconPngDecoder(TIconPngDecoder decoder) {
    std::lock_guard<std::mutex> guard(DecoderLock);
    Decoder() = std::move(decoder);
}

TIcon::~TIcon() {
    FreeHandles();
}

void TIcon::FreeHandles() {
    for (gdi::HGDIOBJ* handle : {&Handle_, &ColorBitmap_, &MaskBitmap_}) {
        if (*handle != 0)
            gdi::DeleteObject(*handle);
        *handle = 0;
    }
}

const gdi::IconImage* TIcon::Shown() const {
    return Current_ < 0 ? nullptr : &Images_[static_cast<std::size_t>(Current_)];
}

int TIcon::GetWidth() const {
    return Shown() ? Shown()->Width : 0;
}

int TIcon::GetHeight() const {
    return Shown() ? Shown()->Height : 0;
}

int TIcon::BitCount() const {
    return Shown() ? Shown()->BitCount : 0;
}

void TIcon::Assign(const TPersistent* source) {
    if (source == this)
        return;
    const auto* icon = dynamic_cast<const TIcon*>(source);
    if (source != nullptr && icon == nullptr) {
        TGraphic::Assign(source);
        return;
    }
    FreeHandles();
    FileBytes_ = icon ? icon->FileBytes_ : std::vector<std::uint8_t>{};
    Images_ = icon ? icon->Images_ : std::vector<gdi::IconImage>{};
    AskedWidth_ = icon ? icon->AskedWidth_ : 0;
    AskedHeight_ = icon ? icon->AskedHeight_ : 0;
    Current_ = icon ? icon->Current_ : -1;
    Changed(this);
}

void TIcon::LoadFromStream(TStream& stream) {
    const std::int64_t start = stream.Position();
    std::vector<gdi::IconImage> images = gdi::ReadIconFile(stream);
    for (gdi::IconImage& image : images)
        if (!image.Png.empty())
            DecodePng(image);
    bool any = false;
    for (const gdi::IconImage& image : images)
        any = any || image.Readable();
    if (!any)
        throw EInvalidGraphic(gdi::kNoReadableIconImage);
    const std::int64_t end = stream.Position();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - start));
    stream.SetPosition(start);
    stream.ReadBuffer(bytes.data(), end - start);
    FreeHandles();
    FileBytes_ = std::move(bytes);
    Images_ = std::move(images);
    Choose();
    Changed(this);
}

void TIcon::SaveToStream(TStream& stream) {
    if (!FileBytes_.empty())
        stream.WriteBuffer(FileBytes_.data(), static_cast<std::int64_t>(FileBytes_.size()));
}

void TIcon::SetSize(int width, int height) {
    AskedWidth_ = std::max(width, 0);
    AskedHeight_ = std::max(height, 0);
    const int before = Current_;
    Choose();
    if (Current_ != before) {
        FreeHandles();
        Changed(this);
    }
}

void TIcon::Choose() {
    const bool asked = AskedWidth_ > 0 || AskedHeight_ > 0;
    int best = -1;
    const auto better = [&](const gdi::IconImage& a, const gdi::IconImage& b) {
        const long areaA = long{a.Width} * a.Height;
        const long areaB = long{b.Width} * b.Height;
        const bool fitsA = a.Width >= AskedWidth_ && a.Height >= AskedHeight_;
        const bool fitsB = b.Width >= AskedWidth_ && b.Height >= AskedHeight_;
        if (asked && fitsA != fitsB)
            return fitsA;
        if (areaA != areaB)
            return asked && fitsA ? areaA < areaB : areaA > areaB;
        return a.BitCount > b.BitCount;
    };
    for (int i = 0; i < ImageCount(); ++i) {
        const gdi::IconImage& image = Images_[static_cast<std::size_t>(i)];
        if (image.Readable() &&
            (best < 0 || better(image, Images_[static_cast<std::size_t>(best)])))
            best = i;
    }
    Current_ = best;
}

gdi::HICON TIcon::Handle() {
    if (Handle_ == 0 && Shown() != nullptr)
        Handle_ = gdi::AddObject(std::make_shared<gdi::IconObject>(Shown()->Color, Shown()->Mask));
    return Handle_;
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
    const gdi::IconImage* image = Shown();
    if (image == nullptr)
        return;
    if (ColorBitmap_ == 0)
        ColorBitmap_ = gdi::AddBitmap(image->Color, false);
    if (MaskBitmap_ == 0)
        MaskBitmap_ = gdi::AddBitmap(image->Mask, false);
    const gdi::HDC source = gdi::CreateCompatibleDC(0);
    const gdi::HGDIOBJ previous = gdi::SelectObject(source, ColorBitmap_);
    gdi::StretchMaskBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), source,
                        0, 0, image->Width, image->Height, MaskBitmap_,
                        gdi::MAKEROP4(gdi::DSTCOPY, gdi::SRCCOPY));
    gdi::SelectObject(source, previous);
    gdi::DeleteDC(source);
    canvas.Changed();
}

} // namespace host
