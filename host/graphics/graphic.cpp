#include "host/graphics/graphic.h"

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

void TGraphic::SaveToFile(const std::string& fileName) {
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
