#pragma once
// Scoped drawing objects: every context, bitmap and colour setting made for one drawing step is
// given back when the step ends, on the error paths too.

#include "host/core/colors.h"
#include "host/core/gdi_objects.h"

namespace gifimage {

// Owns a drawing object and deletes it.
class TGdiHandle {
public:
    explicit TGdiHandle(host::gdi::HGDIOBJ handle) : Handle_(handle) {}
    ~TGdiHandle();
    TGdiHandle(const TGdiHandle&) = delete;
    TGdiHandle& operator=(const TGdiHandle&) = delete;
    host::gdi::HGDIOBJ Get() const { return Handle_; }

private:
    host::gdi::HGDIOBJ Handle_;
};

// A memory context compatible with another (0: the screen), made through CheckGdiResult. What
// Select replaces first, and the palette that SelectPalette replaces first, are selected back
// before the context is deleted.
class TMemoryContext {
public:
    explicit TMemoryContext(host::gdi::HDC compatibleWith);
    ~TMemoryContext();
    TMemoryContext(const TMemoryContext&) = delete;
    TMemoryContext& operator=(const TMemoryContext&) = delete;

    host::gdi::HDC Handle() const { return Handle_; }
    void Select(host::gdi::HGDIOBJ object);
    void SelectPalette(host::gdi::HPALETTE palette, bool background);

private:
    host::gdi::HDC Handle_;
    host::gdi::HGDIOBJ OldObject_ = 0;
    host::gdi::HPALETTE OldPalette_ = 0;
    bool PaletteSelected_ = false;
};

// Sets a context's text and background colours and puts the old ones back.
class TContextColors {
public:
    TContextColors(host::gdi::HDC dc, host::COLORREF text, host::COLORREF background);
    ~TContextColors();
    TContextColors(const TContextColors&) = delete;
    TContextColors& operator=(const TContextColors&) = delete;

private:
    host::gdi::HDC Dc_;
    host::COLORREF OldText_;
    host::COLORREF OldBackground_;
};

} // namespace gifimage
