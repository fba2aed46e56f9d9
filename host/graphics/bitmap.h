#pragma once
// TBitmap: a picture of pixels in one of the formats of the drawing layer, with its canvas,
// palette, transparency and the BMP file form. A new bitmap is empty and in the device format
// (32-bit BGRX). Changing the size keeps the pixels of the top-left part and paints new areas
// with the canvas brush (white unless the canvas says otherwise); changing the pixel format
// converts the pixels. Both give the bitmap a new handle; the bitmap deletes the old one.
//
// A bitmap belongs to one thread at a time: the painter thread builds frame bitmaps, the main
// thread draws them afterwards.

#include <cstdint>
#include <memory>

#include "host/core/colors.h"
#include "host/core/gdi_objects.h"
#include "host/graphics/canvas.h"
#include "host/graphics/graphic.h"
#include "host/graphics/surface.h"

namespace host {

enum TPixelFormat : std::uint8_t {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom,
};

enum TBitmapHandleType : std::uint8_t { bmDIB, bmDDB };
enum TTransparentMode : std::uint8_t { tmAuto, tmFixed };

inline constexpr const char* kScanLineOutOfRange = "Bereichsüberschreitung bei Zeilenindex";
inline constexpr const char* kInvalidPixelFormat = "Invalid pixel format";

class TBitmapCanvas;

class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    std::string ClassName() const override { return "TBitmap"; }
    std::string FileExtension() const override { return "bmp"; }
    TGraphicClass ClassType() const override { return GraphicClassOf<TBitmap>(); }

    // Deep copy of another bitmap (pixels, format, palette, transparency); none empties this
    // one; other sources are asked to copy themselves (AssignTo).
    void Assign(const TPersistent* source) override;
    // Stretches the bitmap into rect with the canvas's copy mode; a transparent bitmap leaves
    // the canvas as it was where its pixels have the transparent colour.
    void Draw(TCanvas& canvas, const TRect& rect) override;
    // BMP files. Loading keeps this bitmap unchanged when the data is not a valid picture; an
    // empty bitmap saves nothing.
    void LoadFromStream(TStream& stream) override;
    // Takes the pixels as loading a BMP file of them would: a device-independent bitmap of the
    // surface's depth and colour table, without a palette of its own until one is asked for.
    void LoadFromSurface(gdi::Surface image);
    void SaveToStream(TStream& stream) override;
    // The clipboard form is CF_BITMAP: a bitmap handle with an optional palette. Loading
    // copies both, since the clipboard keeps what it holds; other formats, and data that is not
    // a live bitmap, raise EInvalidGraphic kUnknownClipboardFormat and leave this bitmap as it
    // was. Saving hands out new copies of the bitmap and of its palette (0 when it has none);
    // an empty bitmap leaves the outputs as they were.
    void LoadFromClipboardFormat(std::uint16_t format, win::HANDLE data,
                                 gdi::HPALETTE palette) override;
    void SaveToClipboardFormat(std::uint16_t& format, win::HANDLE& data,
                               gdi::HPALETTE& palette) override;

    // An indexed bitmap answers a palette of its colour table (made on first use); setting a
    // palette on an indexed bitmap sets its colour table too. The bitmap owns the palette.
    gdi::HPALETTE GetPalette() override;
    void SetPalette(gdi::HPALETTE palette) override;

    TCanvas& Canvas();
    // 0 while the bitmap is empty.
    gdi::HBITMAP Handle() const { return Handle_; }
    // Takes over the bitmap (and its ownership); 0 empties this bitmap.
    void SetHandle(gdi::HBITMAP bitmap);
    // Gives up the handle without deleting it; the bitmap is empty afterwards.
    gdi::HBITMAP ReleaseHandle();
    TBitmapHandleType HandleType() const;

    // A monochrome bitmap of the same size, 1 where a pixel has the transparent colour. Made on
    // first use and owned by this bitmap until the pixels change.
    gdi::HBITMAP MaskHandle();
    // Hands the mask over to the caller.
    gdi::HBITMAP ReleaseMaskHandle();

    TPixelFormat PixelFormat() const;
    // pfCustom raises EInvalidGraphic.
    void SetPixelFormat(TPixelFormat format);
    bool Monochrome() const;
    void SetSize(int width, int height);

    // The bytes of one row (top row 0), in the pixel format's layout, rows padded to 4 bytes.
    // Raises EInvalidGraphicOperation for a row outside the picture.
    std::uint8_t* ScanLine(int row);

    // tmAuto takes the colour of the bottom-left pixel; setting a colour fixes it, setting
    // clDefault returns to tmAuto.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return TransparentMode_; }

    // Drops the mask, which the change may have outdated, then notifies.
    void Changed(TObject* sender) override;

protected:
    int GetWidth() const override { return Width_; }
    int GetHeight() const override { return Height_; }
    void DoSetWidth(int value) override { SetSize(value, Height_); }
    void DoSetHeight(int value) override { SetSize(Width_, value); }
    bool GetEmpty() const override { return Handle_ == 0; }

private:
    void DrawPixels(gdi::HDC dest, const TRect& rect, gdi::HDC source, TCopyMode mode);
    void ReplaceHandle(gdi::HBITMAP bitmap);
    void FreeMask();
    void FreePalette();
    std::vector<gdi::RGBQUAD> TableFor(int depth) const;
    std::uint32_t BackgroundColor() const;

    gdi::HBITMAP Handle_ = 0;
    gdi::HBITMAP MaskHandle_ = 0;
    gdi::HPALETTE Palette_ = 0;
    int Width_ = 0;
    int Height_ = 0;
    TPixelFormat PixelFormat_ = pfDevice;
    TColor TransparentColor_ = clDefault;
    TTransparentMode TransparentMode_ = tmAuto;
    std::unique_ptr<TBitmapCanvas> Canvas_;
};

} // namespace host
