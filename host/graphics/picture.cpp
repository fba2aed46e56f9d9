#include "host/graphics/picture.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "host/clipboard/clipboard_formats.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/icon.h"

namespace host {

namespace {

struct ClipboardEntry {
    std::uint16_t Format;
    TGraphicClass GraphicClass;
};

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct Registries {
    std::mutex Lock;
    std::vector<TFileFormat> FileFormats;
    std::vector<ClipboardEntry> ClipboardFormats;

    Registries() {
        FileFormats.push_back({"bmp", "Bitmaps", GraphicClassOf<TBitmap>()});
        ClipboardFormats.push_back({win::CF_BITMAP, GraphicClassOf<TBitmap>()});
        RegisterGraphicClass(GraphicClassOf<TBitmap>());
        FileFormats.push_back({"ico", "Icons", GraphicClassOf<TIcon>()});
        RegisterGraphicClass(GraphicClassOf<TIcon>());
    }
};

Registries& Formats() {
    static Registries registries;
    return registries;
}

std::unique_ptr<TGraphicClass> ClassForExtension(const std::string& extension) {
    Registries& r = Formats();
    std::lock_guard<std::mutex> guard(r.Lock);
    const std::string key = Lowercase(extension);
    for (const auto& format : r.FileFormats)
        if (Lowercase(format.Extension) == key)
            return std::make_unique<TGraphicClass>(format.GraphicClass);
    return nullptr;
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  const TGraphicClass& graphicClass) {
    Registries& r = Formats();
    {
        std::lock_guard<std::mutex> guard(r.Lock);
        const std::string key = Lowercase(extension);
        std::erase_if(r.FileFormats,
                      [&](const TFileFormat& f) { return Lowercase(f.Extension) == key; });
        r.FileFormats.push_back({extension, description, graphicClass});
    }
    RegisterGraphicClass(graphicClass);
}

void TPicture::RegisterClipboardFormat(std::uint16_t format, const TGraphicClass& graphicClass) {
    Registries& r = Formats();
    {
        std::lock_guard<std::mutex> guard(r.Lock);
        std::erase_if(r.ClipboardFormats,
                      [&](const ClipboardEntry& e) { return e.Format == format; });
        r.ClipboardFormats.push_back({format, graphicClass});
    }
    RegisterGraphicClass(graphicClass);
}

void TPicture::UnregisterGraphicClass(const TGraphicClass& graphicClass) {
    Registries& r = Formats();
    {
        std::lock_guard<std::mutex> guard(r.Lock);
        std::erase_if(r.FileFormats, [&](const TFileFormat& f) {
            return f.GraphicClass.Name == graphicClass.Name;
        });
        std::erase_if(r.ClipboardFormats, [&](const ClipboardEntry& e) {
            return e.GraphicClass.Name == graphicClass.Name;
        });
    }
    UnregisterGraphicClassName(graphicClass.Name);
}

std::vector<TFileFormat> TPicture::FileFormats() {
    Registries& r = Formats();
    std::lock_guard<std::mutex> guard(r.Lock);
    return r.FileFormats;
}

bool TPicture::SupportsClipboardFormat(std::uint16_t format) {
    return ClipboardFormatClass(format) != nullptr;
}

std::unique_ptr<TGraphicClass> TPicture::ClipboardFormatClass(std::uint16_t format) {
    Registries& r = Formats();
    std::lock_guard<std::mutex> guard(r.Lock);
    for (const auto& entry : r.ClipboardFormats)
        if (entry.Format == format)
            return std::make_unique<TGraphicClass>(entry.GraphicClass);
    return nullptr;
}

void TPicture::Attach(TGraphic& graphic) {
    graphic.OnChange = [this](TObject*) { Changed(); };
    graphic.OnProgress = [this](TObject* sender, TProgressStage stage, std::uint8_t percent,
                                bool redraw, const TRect& r, const std::string& message) {
        if (OnProgress)
            OnProgress(sender, stage, percent, redraw, r, message);
    };
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
    Graphic_ = std::move(graphic);
    if (Graphic_)
        Attach(*Graphic_);
    Changed();
}

void TPicture::Changed() {
    if (OnChange)
        OnChange(this);
}

void TPicture::SetGraphic(const TGraphic* graphic) {
    if (graphic == Graphic_.get() && graphic != nullptr)
        return;
    if (graphic == nullptr) {
        Take(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> copy = graphic->ClassType().Create();
    copy->Assign(graphic);
    Take(std::move(copy));
}

TBitmap* TPicture::Bitmap() const {
    return dynamic_cast<TBitmap*>(Graphic_.get());
}

void TPicture::Assign(const TPersistent* source) {
    if (source == nullptr) {
        SetGraphic(nullptr);
    } else if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
        if (picture != this)
            SetGraphic(picture->Graphic());
    } else if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::AssignTo(TPersistent* dest) const {
    if (auto* graphic = dynamic_cast<TGraphic*>(dest); graphic && Graphic_) {
        graphic->Assign(Graphic_.get());
        return;
    }
    TPersistent::AssignTo(dest);
}

void TPicture::LoadFromFile(const std::string& fileName) {
    const std::string extension = FileNameExtension(fileName);
    const auto graphicClass = ClassForExtension(extension);
    if (!graphicClass)
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    std::unique_ptr<TGraphic> graphic = graphicClass->Create();
    Attach(*graphic); // the loading reports its progress already
    graphic->LoadFromFile(fileName);
    Take(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& fileName) {
    if (Graphic_)
        Graphic_->SaveToFile(fileName);
}

void TPicture::LoadFromClipboardFormat(std::uint16_t format, win::HANDLE data,
                                       gdi::HPALETTE palette) {
    const auto graphicClass = ClipboardFormatClass(format);
    if (!graphicClass)
        throw EInvalidGraphic(kUnknownClipboardFormat);
    std::unique_ptr<TGraphic> graphic = graphicClass->Create();
    Attach(*graphic);
    graphic->LoadFromClipboardFormat(format, data, palette);
    Take(std::move(graphic));
}

void TPicture::SaveToClipboardFormat(std::uint16_t& format, win::HANDLE& data,
                                     gdi::HPALETTE& palette) {
    if (Graphic_)
        Graphic_->SaveToClipboardFormat(format, data, palette);
}

} // namespace host
