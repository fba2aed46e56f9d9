#pragma once
// TGraphic: the base of every picture class (bitmaps, icons, metafiles, GIF images). It gives
// the change notification, the progress notification, the palette slot and the stream, file
// and clipboard load and save operations that picture containers and image controls rely on.

#include <cstdint>
#include <functional>
#include <string>

#include "host/clipboard/clipboard_data.h"
#include "host/core/gdi_objects.h"
#include "host/core/object.h"
#include "host/core/types.h"
#include "host/graphics/graphic_class.h"

namespace host {

class TCanvas;
class TStream;

inline constexpr const char* kUnknownClipboardFormat =
    "Format der Zwischenablage wird nicht unterstützt";

enum class TProgressStage : std::uint8_t { psStarting = 0, psRunning = 1, psEnding = 2 };

using TProgressEvent =
    std::function<void(TObject* sender, TProgressStage stage, std::uint8_t percentDone,
                       bool redrawNow, const TRect& r, const std::string& msg)>;

// The extension of a file's name without the dot; empty when the name has none.
std::string FileNameExtension(const std::string& fileName);

class TGraphic : public TPersistent {
public:
    std::string ClassName() const override { return "TGraphic"; }

    // Draws the graphic into rect of the canvas, stretched to it; on the canvas's thread.
    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;

    // The class of this graphic, for making new instances of it. A class may answer its own
    // descriptor; by default the class registered under ClassName() answers, and a graphic
    // whose class is not registered raises EInvalidGraphic.
    virtual TGraphicClass ClassType() const;

    int Width() const { return GetWidth(); }
    int Height() const { return GetHeight(); }
    void SetWidth(int value) { DoSetWidth(value); }
    void SetHeight(int value) { DoSetHeight(value); }
    bool Empty() const { return GetEmpty(); }

    virtual gdi::HPALETTE GetPalette() { return 0; }
    virtual void SetPalette(gdi::HPALETTE) {}
    bool PaletteModified() const { return PaletteModified_; }
    void SetPaletteModified(bool value) { PaletteModified_ = value; }

    bool Transparent() const { return GetTransparent(); }
    void SetTransparent(bool value) { DoSetTransparent(value); }

    bool Modified() const { return Modified_; }
    void SetModified(bool value) { Modified_ = value; }

    // True exactly when other is this graphic; contents are never compared by default.
    virtual bool Equals(const TGraphic* other) const { return other == this; }

    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    virtual void LoadFromFile(const std::string& fileName);
    // Writes SaveToStream's format to the file. A name whose extension is not FileExtension()
    // (in any case) raises EInvalidGraphic before the file is touched: the bytes would not be
    // what the name promises. A name without extension takes the class's own format.
    virtual void SaveToFile(const std::string& fileName);
    // The extension, without the dot, of the files SaveToStream writes; empty for a class
    // without one of its own, which is saved under any name.
    virtual std::string FileExtension() const { return {}; }

    // The clipboard form of the graphic. The caller opens the clipboard around both. Loading
    // reads data of format (data 0: the clipboard's data of that format) with its palette;
    // saving fills the three outputs with data the caller owns until it puts it on the
    // clipboard. A class without a clipboard form raises EInvalidGraphic
    // kUnknownClipboardFormat.
    virtual void LoadFromClipboardFormat(std::uint16_t format, win::HANDLE data,
                                         gdi::HPALETTE palette);
    virtual void SaveToClipboardFormat(std::uint16_t& format, win::HANDLE& data,
                                       gdi::HPALETTE& palette);

    // Stored-property form of the graphic, as used when a picture is kept inside other data.
    virtual void ReadData(TStream& stream) { LoadFromStream(stream); }
    virtual void WriteData(TStream& stream) { SaveToStream(stream); }

    // Marks the graphic modified and tells OnChange.
    virtual void Changed(TObject* sender);

    // Forwards a progress notification to OnProgress when a handler is set.
    void Progress(TObject* sender, TProgressStage stage, std::uint8_t percentDone, bool redrawNow,
                  const TRect& r, const std::string& msg);

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual void DoSetWidth(int value) = 0;
    virtual void DoSetHeight(int value) = 0;
    virtual bool GetEmpty() const = 0;
    virtual bool GetTransparent() const { return Transparent_; }
    virtual void DoSetTransparent(bool value);

private:
    bool Modified_ = false;
    bool PaletteModified_ = false;
    bool Transparent_ = false;
};

} // namespace host
