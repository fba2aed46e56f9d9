#include "gif/model/global_color_map.h"

#include "gif/model/color_usage.h"
#include "gif/model/header.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"

namespace gifimage {

TGIFGlobalColorMap::~TGIFGlobalColorMap() {
    RemoveAll();
    ColorsChanged();
}

void TGIFGlobalColorMap::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (TGIFWarningSink* warnings = OwnerHeader_->Warnings())
        warnings->ReportWarning(this, severity, message);
}

void TGIFGlobalColorMap::CountUsage(TColorUsage& usage) const {
    ResetUsage(usage, EntryCount());
    const TGIFImage* image = OwnerHeader_->OwnerImage();
    for (int i = 0; i < image->Frames().ItemCount(); ++i) {
        const TGIFSubImage* frame = image->Frames().FrameAt(i);
        if (&frame->EffectiveColorMap() == this)
            CountFrameUsage(*frame, usage, EntryCount());
    }
}

void TGIFGlobalColorMap::RemapPixels(const TColorRemap& map) {
    TGIFImage* image = OwnerHeader_->OwnerImage();
    for (int i = 0; i < image->Frames().ItemCount(); ++i) {
        TGIFSubImage* frame = image->Frames().FrameAt(i);
        if (&frame->EffectiveColorMap() == this)
            RemapFramePixels(*frame, map);
    }
}

bool TGIFGlobalColorMap::SortByUsage() {
    const TGIFImage* image = OwnerHeader_->OwnerImage();
    if (image == nullptr || image->Frames().ItemCount() == 0)
        return false;
    return SortEntriesByUsage();
}

void TGIFGlobalColorMap::ColorsChanged() {
    if (TGIFImage* image = OwnerHeader_->OwnerImage())
        image->SetPalette(0);
}

} // namespace gifimage
