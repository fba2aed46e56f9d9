#include "gif/raster/gdi_guards.h"

#include "gif/raster/check_gdi_result.h"
#include "host/graphics/device_context.h"

namespace gifimage {

TGdiHandle::~TGdiHandle() {
    if (Handle_ != 0)
        host::gdi::DeleteObject(Handle_);
}

TMemoryContext::TMemoryContext(host::gdi::HDC compatibleWith)
    : Handle_(CheckGdiResult(host::gdi::CreateCompatibleDC(compatibleWith))) {}

TMemoryContext::~TMemoryContext() {
    if (OldObject_ != 0)
        host::gdi::SelectObject(Handle_, OldObject_);
    if (PaletteSelected_)
        host::gdi::SelectPalette(Handle_, OldPalette_, false);
    host::gdi::DeleteDC(Handle_);
}

void TMemoryContext::Select(host::gdi::HGDIOBJ object) {
    const host::gdi::HGDIOBJ old = host::gdi::SelectObject(Handle_, object);
    if (OldObject_ == 0)
        OldObject_ = old;
}

void TMemoryContext::SelectPalette(host::gdi::HPALETTE palette, bool background) {
    const host::gdi::HPALETTE old = host::gdi::SelectPalette(Handle_, palette, background);
    if (!PaletteSelected_)
        OldPalette_ = old;
    PaletteSelected_ = true;
}

TContextColors::TContextColors(host::gdi::HDC dc, host::COLORREF text, host::COLORREF background)
    : Dc_(dc), OldText_(host::gdi::SetTextColor(dc, text)),
      OldBackground_(host::gdi::SetBkColor(dc, background)) {}

TContextColors::~TContextColors() {
    host::gdi::SetTextColor(Dc_, OldText_);
    host::gdi::SetBkColor(Dc_, OldBackground_);
}

} // namespace gifimage
