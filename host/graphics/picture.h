#pragma once
// TPicture: a container of one graphic of any registered class. The class-wide registries map
// file extensions (without regard to case) and clipboard formats to graphic classes; a file is
// loaded into a new instance of the class registered for its extension, and a graphic given to
// the picture is copied into a new instance of the graphic's own class. Changes and progress of
// the held graphic are passed on to the picture's own handlers.
//
// TBitmap is registered for "bmp" and for the clipboard's CF_BITMAP, TIcon for "ico", from the
// start. The registries
// are thread-safe; the picture itself belongs to one thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/object.h"
#include "host/graphics/graphic.h"
#include "host/graphics/graphic_class.h"

namespace host {

class TBitmap;

struct TFileFormat {
    std::string Extension; // without the dot, as registered
    std::string Description;
    TGraphicClass GraphicClass;
};

class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    std::string ClassName() const override { return "TPicture"; }

    // Registering an extension again replaces its entry.
    static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                   const TGraphicClass& graphicClass);
    static void RegisterClipboardFormat(std::uint16_t format, const TGraphicClass& graphicClass);
    // Removes every file-format and clipboard entry of the class.
    static void UnregisterGraphicClass(const TGraphicClass& graphicClass);
    static std::vector<TFileFormat> FileFormats();
    static bool SupportsClipboardFormat(std::uint16_t format);
    // Null when the format is not registered.
    static std::unique_ptr<TGraphicClass> ClipboardFormatClass(std::uint16_t format);

    // Null while the picture is empty.
    TGraphic* Graphic() const { return Graphic_.get(); }
    // Holds a copy of graphic (none empties the picture).
    void SetGraphic(const TGraphic* graphic);
    // The held graphic when it is a bitmap, else null.
    TBitmap* Bitmap() const;

    // Copies a picture's graphic or a graphic; none empties the picture.
    void Assign(const TPersistent* source) override;
    // Hands the held graphic to dest's Assign when dest is a graphic.
    void AssignTo(TPersistent* dest) const override;

    // Loads into a new graphic of the class registered for the file's extension; raises
    // EInvalidGraphic "Unknown picture file extension (.ext)" for an extension nobody
    // registered. The picture keeps its graphic when loading fails.
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);

    // Loads clipboard data into a new graphic of the class registered for format; raises
    // EInvalidGraphic kUnknownClipboardFormat for a format nobody registered. The picture keeps
    // its graphic when loading fails.
    void LoadFromClipboardFormat(std::uint16_t format, win::HANDLE data, gdi::HPALETTE palette);
    // The held graphic's clipboard form; an empty picture leaves the outputs as they were.
    void SaveToClipboardFormat(std::uint16_t& format, win::HANDLE& data, gdi::HPALETTE& palette);

    int Width() const { return Graphic_ ? Graphic_->Width() : 0; }
    int Height() const { return Graphic_ ? Graphic_->Height() : 0; }

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

private:
    void Attach(TGraphic& graphic);
    void Take(std::unique_ptr<TGraphic> graphic);
    void Changed();

    std::unique_ptr<TGraphic> Graphic_;
};

} // namespace host
