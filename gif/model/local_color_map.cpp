#include "gif/model/local_color_map.h"

#include "gif/model/color_usage.h"
#include "gif/model/frame.h"

namespace gifimage {

TGIFLocalColorMap::~TGIFLocalColorMap() {
    RemoveAll();
    ColorsChanged();
}

void TGIFLocalColorMap::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (TGIFWarningSink* warnings = OwnerFrame_->Warnings())
        warnings->ReportWarning(this, severity, message);
}

void TGIFLocalColorMap::CountUsage(TColorUsage& usage) const {
    ResetUsage(usage, EntryCount());
    CountFrameUsage(*OwnerFrame_, usage, EntryCount());
}

void TGIFLocalColorMap::RemapPixels(const TColorRemap& map) {
    RemapFramePixels(*OwnerFrame_, map);
}

void TGIFLocalColorMap::ColorsChanged() {
    OwnerFrame_->Announce(TFrameChange::PaletteChanged);
}

} // namespace gifimage
