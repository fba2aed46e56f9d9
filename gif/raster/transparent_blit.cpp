#include "gif/raster/transparent_blit.h"

#include "gif/raster/check_gdi_result.h"
#include "gif/raster/gdi_guards.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/blit.h"
#include "host/graphics/device_context.h"
#include "host/graphics/stock_objects.h"

namespace gifimage {

namespace gdi = host::gdi;

namespace {

// Where the mask is 1 the destination stays (DSTCOPY), where it is 0 the source is copied.
constexpr gdi::DWORD kTransparentRop = gdi::MAKEROP4(gdi::DSTCOPY, gdi::SRCCOPY);
static_assert(kTransparentRop == 0xCCAA0029);

bool IsMonochrome(gdi::HBITMAP bitmap) {
    const auto object = gdi::FindObjectAs<gdi::BitmapObject>(bitmap);
    return object && object->Image.Depth() == 1;
}

// Takes the bitmap out of a context for the time of one blit: a 1 x 1 bitmap stands in, and
// the bitmap goes back when the step ends.
class TBorrowedBitmap {
public:
    TBorrowedBitmap(gdi::HDC dc, gdi::HDC compatibleWith)
        : Dc_(dc), StandIn_(CheckGdiResult(gdi::CreateCompatibleBitmap(compatibleWith, 1, 1))),
          Bitmap_(gdi::SelectObject(dc, StandIn_.Get())) {}
    ~TBorrowedBitmap() { gdi::SelectObject(Dc_, Bitmap_); }
    TBorrowedBitmap(const TBorrowedBitmap&) = delete;
    TBorrowedBitmap& operator=(const TBorrowedBitmap&) = delete;
    gdi::HBITMAP Bitmap() const { return Bitmap_; }

private:
    gdi::HDC Dc_;
    TGdiHandle StandIn_;
    gdi::HBITMAP Bitmap_;
};

// The palette selected into dc: selecting another one answers it, and it goes straight back.
gdi::HPALETTE SelectedPalette(gdi::HDC dc) {
    const gdi::HPALETTE stock = gdi::GetStockObject(gdi::DEFAULT_PALETTE);
    const gdi::HPALETTE selected = gdi::SelectPalette(dc, stock, false);
    gdi::SelectPalette(dc, selected, false);
    return selected != 0 ? selected : stock;
}

} // namespace

bool MaskedTransparentBlit(gdi::HDC dstDC, int dstX, int dstY, int dstW, int dstH, gdi::HDC srcDC,
                           int srcX, int srcY, int srcW, int srcH, gdi::HDC maskDC, int maskX,
                           int maskY) {
    const TBorrowedBitmap mask(maskDC, srcDC);
    if (srcW == dstW && srcH == dstH)
        return gdi::MaskBlt(dstDC, dstX, dstY, dstW, dstH, srcDC, srcX, srcY, mask.Bitmap(), maskX,
                            maskY, kTransparentRop);
    // The stretching form reads the mask at the source position; a mask that is not where the
    // source is cannot be given to it.
    if (maskX != srcX || maskY != srcY)
        return false;
    return gdi::StretchMaskBlt(dstDC, dstX, dstY, dstW, dstH, srcDC, srcX, srcY, srcW, srcH,
                               mask.Bitmap(), kTransparentRop);
}

bool ComposedTransparentBlit(gdi::HDC dstDC, int dstX, int dstY, int dstW, int dstH, gdi::HDC srcDC,
                             int srcX, int srcY, int srcW, int srcH, gdi::HDC maskDC, int maskX,
                             int maskY) {
    // The source with its transparent pixels black, at the source's size.
    const TGdiHandle opaqueBitmap(CheckGdiResult(gdi::CreateCompatibleBitmap(dstDC, srcW, srcH)));
    TMemoryContext opaque(dstDC);
    opaque.Select(opaqueBitmap.Get());
    bool ok = true;
    {
        const TGdiHandle invertedBitmap(
            CheckGdiResult(gdi::CreateBitmap(srcW, srcH, 1, 1, nullptr)));
        TMemoryContext inverted(dstDC);
        inverted.Select(invertedBitmap.Get());
        ok &=
            gdi::BitBlt(inverted.Handle(), 0, 0, srcW, srcH, maskDC, maskX, maskY, gdi::NOTSRCCOPY);
        opaque.SelectPalette(SelectedPalette(srcDC), true);
        gdi::RealizePalette(opaque.Handle());
        // Monochrome onto colour: the inverted mask's 1 bits (opaque pixels) become white.
        ok &= gdi::BitBlt(opaque.Handle(), 0, 0, srcW, srcH, inverted.Handle(), 0, 0, gdi::SRCCOPY);
        ok &= gdi::BitBlt(opaque.Handle(), 0, 0, srcW, srcH, srcDC, srcX, srcY, gdi::SRCAND);
    }
    // With black text on white, the mask's 0 bits (opaque pixels) blacken the destination and
    // its 1 bits keep it; ORing the prepared source then fills the blackened pixels.
    const TContextColors colors(dstDC, host::RGB(0, 0, 0), host::RGB(255, 255, 255));
    ok &= gdi::StretchBlt(dstDC, dstX, dstY, dstW, dstH, maskDC, maskX, maskY, srcW, srcH,
                          gdi::SRCAND);
    ok &= gdi::StretchBlt(dstDC, dstX, dstY, dstW, dstH, opaque.Handle(), 0, 0, srcW, srcH,
                          gdi::SRCPAINT);
    return ok;
}

bool TransparentBlit(gdi::HDC dstDC, int dstX, int dstY, int dstW, int dstH, gdi::HDC srcDC,
                     int srcX, int srcY, int srcW, int srcH, gdi::HDC maskDC, int maskX,
                     int maskY) {
    const auto mask = gdi::FindObjectAs<gdi::DeviceContext>(maskDC);
    const bool direct = mask && IsMonochrome(mask->BitmapHandle) &&
                        ((srcW == dstW && srcH == dstH) || (maskX == srcX && maskY == srcY));
    if (direct)
        MaskedTransparentBlit(dstDC, dstX, dstY, dstW, dstH, srcDC, srcX, srcY, srcW, srcH, maskDC,
                              maskX, maskY);
    else
        ComposedTransparentBlit(dstDC, dstX, dstY, dstW, dstH, srcDC, srcX, srcY, srcW, srcH,
                                maskDC, maskX, maskY);
    return true;
}

} // namespace gifimage
