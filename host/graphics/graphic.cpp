#include "host/graphics/graphic.h"

#include <algorithm>
#include <cctype>

#include "host/core/exceptions.h"
#include "host/core/file_stream.h"

namespace host {

TGraphicClass TGraphic::ClassType() const {
    if (auto graphicClass = FindGraphicClass(ClassName()))
        return *graphicClass;
    throw EInvalidGraphic("Unknown graphic class " + ClassName());
}

void TGraphic::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

namespace {

bool SameExtension(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

} // namespace

std::string FileNameExtension(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return fileName.substr(dot + 1);
}

void TGraphic::SaveToFile(const std::string& fileName) {
    const std::string own = FileExtension();
    const std::string named = FileNameExtension(fileName);
    if (!own.empty() && !named.empty() && !SameExtension(own, named))
        throw EInvalidGraphic("Cannot save " + fileName + ": a " + ClassName() + " writes ." + own +
                              " files, not ." + named);
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
    stream.Flush();
}

void TGraphic::LoadFromClipboardFormat(std::uint16_t, win::HANDLE, gdi::HPALETTE) {
    throw EInvalidGraphic(kUnknownClipboardFormat);
}

void TGraphic::SaveToClipboardFormat(std::uint16_t&, win::HANDLE&, gdi::HPALETTE&) {
    throw EInvalidGraphic(kUnknownClipboardFormat);
}

void TGraphic::Changed(TObject*) {
    Modified_ = true;
    if (OnChange)
        OnChange(this);
}

void TGraphic::Progress(TObject* sender, TProgressStage stage, std::uint8_t percentDone,
                        bool redrawNow, const TRect& r, const std::string& msg) {
    if (OnProgress)
        OnProgress(sender, stage, percentDone, redrawNow, r, msg);
}

void TGraphic::DoSetTransparent(bool value) {
    if (value == Transparent_)
        return;
    Transparent_ = value;
    Changed(this);
}

} // namespace host
