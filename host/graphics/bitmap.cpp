#include "host/graphics/bitmap.h"

#include <algorithm>
#include <cstring>

#include "host/clipboard/clipboard.h"
#include "host/clipboard/clipboard_formats.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/blit.h"
#include "host/graphics/bmp_format.h"
#include "host/graphics/device_context.h"
#include "host/graphics/palette.h"

namespace host {

namespace {

int DepthOf(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
        return 15;
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    default:
        return 32;
    }
}

TPixelFormat FormatOf(int depth, bool dib) {
    switch (depth) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 15:
        return pf15bit;
    case 16:
        return pf16bit;
    case 24:
        return pf24bit;
    default:
        return dib ? pf32bit : pfDevice;
    }
}

std::shared_ptr<gdi::BitmapObject> ObjectOf(gdi::HBITMAP handle) {
    return gdi::FindObjectAs<gdi::BitmapObject>(handle);
}

std::vector<gdi::RGBQUAD> QuadsOf(const std::vector<gdi::PALETTEENTRY>& entries) {
    std::vector<gdi::RGBQUAD> quads;
    for (const auto& e : entries)
        quads.push_back({e.peBlue, e.peGreen, e.peRed, 0});
    return quads;
}

// The tables a bitmap gets when it turns indexed without one: black and white, the sixteen
// standard colours (the system colours without the four special ones), the halftone palette.
std::vector<gdi::RGBQUAD> DefaultTable(int depth) {
    const auto& system = gdi::SystemPaletteColors();
    switch (depth) {
    case 1:
        return {{0, 0, 0, 0}, {255, 255, 255, 0}};
    case 4: {
        std::vector<gdi::PALETTEENTRY> sixteen(system.begin(), system.begin() + 8);
        sixteen.insert(sixteen.end(), system.end() - 8, system.end());
        return QuadsOf(sixteen);
    }
    default: {
        const gdi::HPALETTE halftone = gdi::CreateHalftonePalette(0);
        const auto table = QuadsOf(gdi::FindObjectAs<gdi::PaletteObject>(halftone)->Entries);
        gdi::DeleteObject(halftone);
        return table;
    }
    }
}

std::vector<gdi::PALETTEENTRY> PaletteEntriesOf(gdi::HPALETTE palette) {
    const auto object = gdi::FindObjectAs<gdi::PaletteObject>(palette);
    return object ? object->Entries : std::vector<gdi::PALETTEENTRY>{};
}

} // namespace

// The canvas of a bitmap: a memory context of its own with the bitmap selected. Drawing on it
// tells the bitmap that it changed.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : Bitmap_(bitmap) {
        SetHandle(gdi::CreateCompatibleDC(0));
        Select(bitmap.Handle());
    }
    ~TBitmapCanvas() override { gdi::DeleteDC(Handle()); }

    void Select(gdi::HBITMAP bitmap) {
        gdi::SelectObject(Handle(), bitmap != 0 ? bitmap : gdi::DefaultBitmap());
    }

    void Changed() override {
        Bitmap_.Changed(&Bitmap_);
        TCanvas::Changed();
    }

private:
    TBitmap& Bitmap_;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    Canvas_.reset();
    FreeMask();
    FreePalette();
    if (Handle_ != 0)
        gdi::DeleteObject(Handle_);
}

void TBitmap::ReplaceHandle(gdi::HBITMAP bitmap) {
    if (Canvas_)
        Canvas_->Select(bitmap);
    if (Handle_ != 0)
        gdi::DeleteObject(Handle_);
    Handle_ = bitmap;
    FreeMask();
    if (const auto object = ObjectOf(bitmap)) {
        Width_ = object->Image.Width();
        Height_ = object->Image.Height();
        PixelFormat_ = FormatOf(object->Image.Depth(), object->IsDib);
    }
}

void TBitmap::FreeMask() {
    if (MaskHandle_ != 0)
        gdi::DeleteObject(MaskHandle_);
    MaskHandle_ = 0;
}

void TBitmap::FreePalette() {
    if (Palette_ != 0)
        gdi::DeleteObject(Palette_);
    Palette_ = 0;
}

// A new indexed surface takes the palette's colours when one is set, else the default table.
std::vector<gdi::RGBQUAD> TBitmap::TableFor(int depth) const {
    if (depth > 8)
        return {};
    auto table = Palette_ != 0 ? QuadsOf(PaletteEntriesOf(Palette_)) : DefaultTable(depth);
    if (table.size() > (std::size_t{1} << depth))
        table.resize(std::size_t{1} << depth);
    return table;
}

std::uint32_t TBitmap::BackgroundColor() const {
    if (Canvas_ && Canvas_->Brush().Style() == bsSolid)
        return gdi::BgrxOf(static_cast<COLORREF>(ColorToRGB(Canvas_->Brush().Color())));
    return 0xFFFFFF;
}

void TBitmap::Assign(const TPersistent* source) {
    if (source == this)
        return;
    if (source == nullptr) {
        ReplaceHandle(0);
        Width_ = Height_ = 0;
        FreePalette();
        Changed(this);
        return;
    }
    const auto* bitmap = dynamic_cast<const TBitmap*>(source);
    if (bitmap == nullptr) {
        TGraphic::Assign(source);
        return;
    }
    gdi::HBITMAP copy = 0;
    if (const auto object = ObjectOf(bitmap->Handle_)) {
        copy = gdi::AddBitmap(object->Image, object->IsDib);
    }
    FreePalette();
    Palette_ = CopyPalette(bitmap->Palette_);
    ReplaceHandle(copy);
    Width_ = bitmap->Width_;
    Height_ = bitmap->Height_;
    PixelFormat_ = bitmap->PixelFormat_;
    TransparentColor_ = bitmap->TransparentColor_;
    TransparentMode_ = bitmap->TransparentMode_;
    TGraphic::DoSetTransparent(bitmap->Transparent());
    Changed(this);
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
    if (Empty())
        return;
    const gdi::HDC source = Canvas().Handle();
    const gdi::HDC dest = canvas.Handle();
    // A monochrome bitmap shows black and white whatever colours the canvas has set.
    const bool mono = HandleType() == bmDDB && Monochrome();
    const COLORREF oldText = mono ? gdi::SetTextColor(dest, RGB(0, 0, 0)) : 0;
    const COLORREF oldBk = mono ? gdi::SetBkColor(dest, RGB(255, 255, 255)) : 0;
    DrawPixels(dest, rect, source, canvas.CopyMode());
    if (mono) {
        gdi::SetTextColor(dest, oldText);
        gdi::SetBkColor(dest, oldBk);
    }
}

void TBitmap::DrawPixels(gdi::HDC dest, const TRect& rect, gdi::HDC source, TCopyMode mode) {
    if (Transparent())
        gdi::StretchMaskBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0,
                            Width_, Height_, MaskHandle(), gdi::MAKEROP4(gdi::DSTCOPY, mode));
    else
        gdi::StretchBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0,
                        Width_, Height_, mode);
}

void TBitmap::LoadFromStream(TStream& stream) {
    LoadFromSurface(gdi::ReadBmp(stream));
}

void TBitmap::LoadFromSurface(gdi::Surface image) {
    const gdi::HBITMAP bitmap = gdi::AddBitmap(std::move(image), true);
    FreePalette();
    ReplaceHandle(bitmap);
    Changed(this);
}

void TBitmap::SaveToStream(TStream& stream) {
    if (const auto object = ObjectOf(Handle_))
        gdi::WriteBmp(stream, object->Image);
}

void TBitmap::LoadFromClipboardFormat(std::uint16_t format, win::HANDLE data,
                                      gdi::HPALETTE palette) {
    if (format == win::CF_BITMAP && data == 0)
        data = win::GetClipboardData(format);
    const auto object = format == win::CF_BITMAP ? ObjectOf(data) : nullptr;
    if (!object)
        throw EInvalidGraphic(kUnknownClipboardFormat);
    const gdi::HBITMAP copy = gdi::AddBitmap(object->Image, object->IsDib);
    FreePalette();
    Palette_ = CopyPalette(palette);
    ReplaceHandle(copy);
    Changed(this);
}

void TBitmap::SaveToClipboardFormat(std::uint16_t& format, win::HANDLE& data,
                                    gdi::HPALETTE& palette) {
    const auto object = ObjectOf(Handle_);
    if (!object)
        return;
    format = win::CF_BITMAP;
    data = gdi::AddBitmap(object->Image, object->IsDib);
    palette = CopyPalette(GetPalette());
}

gdi::HPALETTE TBitmap::GetPalette() {
    if (Palette_ != 0)
        return Palette_;
    const auto object = ObjectOf(Handle_);
    if (!object || !object->Image.IsIndexed() || object->Image.Colors().empty())
        return 0;
    gdi::LOGPALETTE log;
    const auto& table = object->Image.Colors();
    log.palNumEntries = static_cast<std::uint16_t>(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        log.palPalEntry[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    Palette_ = gdi::CreatePalette(log);
    return Palette_;
}

void TBitmap::SetPalette(gdi::HPALETTE palette) {
    if (palette == Palette_)
        return;
    FreePalette();
    Palette_ = palette;
    const auto object = ObjectOf(Handle_);
    if (object && object->Image.IsIndexed() && !object->Image.IsDeviceMono() && palette != 0) {
        // The table changes: the pixels get a new handle like any other change of the picture.
        gdi::Surface image = object->Image;
        image.Colors() = TableFor(image.Depth());
        ReplaceHandle(gdi::AddBitmap(std::move(image), object->IsDib));
    }
    SetPaletteModified(true);
    Changed(this);
}

TCanvas& TBitmap::Canvas() {
    if (!Canvas_)
        Canvas_ = std::make_unique<TBitmapCanvas>(*this);
    return *Canvas_;
}

void TBitmap::SetHandle(gdi::HBITMAP bitmap) {
    if (bitmap == Handle_)
        return;
    const auto object = ObjectOf(bitmap);
    if (object && object->Image.IsIndexed())
        FreePalette(); // the new table makes its own
    ReplaceHandle(object ? bitmap : 0);
    if (!object)
        Width_ = Height_ = 0;
    Changed(this);
}

gdi::HBITMAP TBitmap::ReleaseHandle() {
    const gdi::HBITMAP handle = Handle_;
    if (Canvas_)
        Canvas_->Select(0);
    Handle_ = 0;
    Width_ = Height_ = 0;
    FreeMask();
    return handle;
}

TBitmapHandleType TBitmap::HandleType() const {
    if (const auto object = ObjectOf(Handle_))
        return object->IsDib ? bmDIB : bmDDB;
    return PixelFormat_ == pfDevice ? bmDDB : bmDIB;
}

gdi::HBITMAP TBitmap::MaskHandle() {
    // A mask that someone else deleted is made again rather than handed out dead.
    if (MaskHandle_ != 0 && gdi::GetObjectType(MaskHandle_) == 0)
        MaskHandle_ = 0;
    if (MaskHandle_ != 0 || Empty())
        return MaskHandle_;
    // Colour to monochrome: pixels of the source context's background colour become 1.
    const gdi::HBITMAP mask = gdi::CreateBitmap(Width_, Height_, 1, 1, nullptr);
    if (mask == 0)
        throw EOutOfResources();
    const gdi::HDC maskDC = gdi::CreateCompatibleDC(0);
    const gdi::HGDIOBJ previous = gdi::SelectObject(maskDC, mask);
    const gdi::HDC source = Canvas().Handle();
    const COLORREF oldBk =
        gdi::SetBkColor(source, static_cast<COLORREF>(ColorToRGB(TransparentColor())));
    gdi::BitBlt(maskDC, 0, 0, Width_, Height_, source, 0, 0, gdi::SRCCOPY);
    gdi::SetBkColor(source, oldBk);
    gdi::SelectObject(maskDC, previous);
    gdi::DeleteDC(maskDC);
    MaskHandle_ = mask;
    return MaskHandle_;
}

gdi::HBITMAP TBitmap::ReleaseMaskHandle() {
    const gdi::HBITMAP mask = MaskHandle();
    MaskHandle_ = 0;
    return mask;
}

TPixelFormat TBitmap::PixelFormat() const {
    return PixelFormat_;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == pfCustom)
        throw EInvalidGraphic(kInvalidPixelFormat);
    if (format == PixelFormat_)
        return;
    const auto object = ObjectOf(Handle_);
    if (!object) {
        PixelFormat_ = format;
        return;
    }
    const gdi::Surface& from = object->Image;
    const int depth = DepthOf(format);
    std::vector<gdi::RGBQUAD> table;
    if (depth <= 8 && from.IsIndexed() && !from.IsDeviceMono()) {
        table = from.Colors(); // indices stay where the table still holds them
        table.resize(std::min(table.size(), std::size_t{1} << depth));
    } else {
        table = depth <= 8 && from.IsDeviceMono() ? DefaultTable(1) : TableFor(depth);
    }
    if (depth <= 8)
        FreePalette(); // the new table makes its own
    ReplaceHandle(
        gdi::AddBitmap(gdi::ConvertSurface(from, depth, std::move(table)), format != pfDevice));
    Changed(this);
}

bool TBitmap::Monochrome() const {
    return PixelFormat_ == pf1bit;
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width_ && height == Height_)
        return;
    const auto old = ObjectOf(Handle_);
    Width_ = width;
    Height_ = height;
    if (width == 0 || height == 0) {
        ReplaceHandle(0);
        Changed(this);
        return;
    }
    const int depth = old ? old->Image.Depth() : DepthOf(PixelFormat_);
    const bool dib = old ? old->IsDib : PixelFormat_ != pfDevice;
    std::vector<gdi::RGBQUAD> table = old ? old->Image.Colors() : TableFor(depth);
    if (!gdi::Surface::Fits(width, height, depth))
        throw EOutOfResources();
    gdi::Surface image(width, height, depth, std::move(table));
    image.Fill(gdi::ColorEncoder(image)(BackgroundColor()));
    if (old) {
        const gdi::Surface& from = old->Image;
        for (int y = 0; y < std::min(height, from.Height()); ++y)
            for (int x = 0; x < std::min(width, from.Width()); ++x)
                image.SetValue(x, y, from.Value(x, y));
    }
    ReplaceHandle(gdi::AddBitmap(std::move(image), dib));
    Changed(this);
}

std::uint8_t* TBitmap::ScanLine(int row) {
    const auto object = ObjectOf(Handle_);
    if (!object || row < 0 || row >= object->Image.Height())
        throw EInvalidGraphicOperation(kScanLineOutOfRange);
    FreeMask(); // the caller may write the row
    return object->Image.Row(row);
}

TColor TBitmap::TransparentColor() const {
    if (TransparentMode_ == tmFixed)
        return TransparentColor_;
    const auto object = ObjectOf(Handle_);
    if (!object)
        return clNone;
    return static_cast<TColor>(gdi::ColorRefOf(object->Image.PixelColor(0, Height_ - 1)));
}

void TBitmap::SetTransparentColor(TColor color) {
    const TTransparentMode mode = color == clDefault ? tmAuto : tmFixed;
    if (color == TransparentColor_ && mode == TransparentMode_)
        return;
    TransparentColor_ = color;
    TransparentMode_ = mode;
    Changed(this);
}

void TBitmap::Changed(TObject* sender) {
    FreeMask();
    TGraphic::Changed(sender);
}

} // namespace host
