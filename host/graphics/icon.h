#pragma once
// TIcon: a picture read from an icon file, which may hold several images of different sizes and
// depths. The icon shows one of them at a time: the one that suits the size asked for with
// SetSize (the smallest image at least that large, the deepest of equal sizes, else the
// largest), or without a size asked the largest and deepest. Drawing leaves the canvas as it
// was where the icon's mask is set. The file is kept as it was read, and saving writes it back
// unchanged.
//
// PNG-compressed images are read only when a PNG decoder is installed (SetIconPngDecoder): the
// drawing layer keeps no such dependency of its own.

#include <cstdint>
#include <functional>
#include <vector>

#include "host/core/gdi_objects.h"
#include "host/graphics/graphic.h"
#include "host/graphics/icon_format.h"

namespace host {

namespace gdi {

using HICON = HGDIOBJ;

// The icon's pixels behind a handle of the drawing-object table.
class IconObject : public GdiObject {
public:
    IconObject(Surface color, Surface mask) : Color(std::move(color)), Mask(std::move(mask)) {}
    ObjectType Type() const override { return OBJ_ICON; }
    Surface Color; // 32-bit
    Surface Mask;  // device monochrome, 1 where transparent
};

struct ICONINFO {
    bool fIcon = true;
    std::uint32_t xHotspot = 0;
    std::uint32_t yHotspot = 0;
    HBITMAP hbmMask = 0;  // monochrome, 1 where the icon is transparent
    HBITMAP hbmColor = 0; // the colours, in the device format
};

// New copies of the icon's mask and colour bitmaps, which the caller deletes. False for a
// handle that is not an icon.
bool GetIconInfo(HICON icon, ICONINFO& info);

} // namespace gdi

// Decodes the bytes of a PNG file into a 32-bit surface whose fourth bytes hold the alpha;
// raises when it cannot.
using TIconPngDecoder = std::function<gdi::Surface(const std::vector<std::uint8_t>& png)>;
void SetIconPngDecoder(TIconPngDecoder decoder);

class TIcon : public TGraphic {
public:
    TIcon() = default;
    ~TIcon() override;
    std::string ClassName() const override { return "TIcon"; }
    std::string FileExtension() const override { return "ico"; }
    TGraphicClass ClassType() const override { return GraphicClassOf<TIcon>(); }

    void Assign(const TPersistent* source) override;
    // Stretched into rect; the mask's pixels leave the canvas alone.
    void Draw(TCanvas& canvas, const TRect& rect) override;
    // Raises EInvalidGraphic for data that is not an icon file, or that has no image that can
    // be read; the icon keeps what it had.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

    // Chooses the image for a size; 0 x 0 chooses the largest.
    void SetSize(int width, int height);
    int ImageCount() const { return static_cast<int>(Images_.size()); }
    // The image shown; its bit count as the file gives it.
    int BitCount() const;

    // The shown image as an icon handle, which the icon owns.
    gdi::HICON Handle();

protected:
    int GetWidth() const override;
    int GetHeight() const override;
    void DoSetWidth(int value) override { SetSize(value, GetHeight()); }
    void DoSetHeight(int value) override { SetSize(GetWidth(), value); }
    bool GetEmpty() const override { return Current_ < 0; }

private:
    void Choose();
    void FreeHandles();
    const gdi::IconImage* Shown() const;

    std::vector<std::uint8_t> FileBytes_;
    std::vector<gdi::IconImage> Images_;
    int Current_ = -1;
    int AskedWidth_ = 0;
    int AskedHeight_ = 0;
    gdi::HICON Handle_ = 0;
    gdi::HBITMAP ColorBitmap_ = 0;
    gdi::HBITMAP MaskBitmap_ = 0;
};

} // namespace host
