#include "gif/model/global_color_map.h"

#include "gif/model/color_usage.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/header.h"
#include "gif/model/text_extension.h"

namespace gifimage {

TGIFGlobalColorMap::~TGIFGlobalColorMap() {
    RemoveAll();
    ColorsChanged();
}

void TGIFGlobalColorMap::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (TGIFWarningSink* warnings = OwnerHeader_->Warnings())
        warnings->ReportWarning(this, severity, message);
}

namespace {

// Plain text is drawn in colours of the global table, whatever table its frame uses.
template <typename Visit> void ForEachTextExtension(const TGIFDocument& image, Visit visit) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFExtensionList& extensions = image.Frames().FrameAt(i)->Extensions();
        for (int k = 0; k < extensions.ItemCount(); ++k)
            if (auto* text = dynamic_cast<TGIFTextExtension*>(extensions.ExtensionAt(k)))
                visit(*text);
    }
}

void CountIndex(TColorUsage& usage, std::uint8_t index, int entryCount) {
    if (index < entryCount)
        ++usage[index].UsageCount;
}

// The entry the background colour comes from: an index beyond the table shows entry 0.
std::uint8_t BackgroundEntry(const TGIFHeader& header, int entryCount) {
    const std::uint8_t index = header.ScreenDescriptor().BackgroundIndex;
    return index < entryCount ? index : 0;
}

} // namespace

void TGIFGlobalColorMap::CountUsage(TColorUsage& usage) const {
    ResetUsage(usage, EntryCount());
    const TGIFDocument* image = OwnerHeader_->OwnerImage();
    for (int i = 0; i < image->Frames().ItemCount(); ++i) {
        const TGIFFrame* frame = image->Frames().FrameAt(i);
        if (&frame->EffectiveColorMap() == this)
            CountFrameUsage(*frame, usage, EntryCount());
    }
    // Restored areas show the background colour, and the text its own two colours.
    CountIndex(usage, BackgroundEntry(*OwnerHeader_, EntryCount()), EntryCount());
    ForEachTextExtension(*image, [&](TGIFTextExtension& text) {
        CountIndex(usage, text.Header().TextFGColorIndex, EntryCount());
        CountIndex(usage, text.Header().TextBGColorIndex, EntryCount());
    });
}

void TGIFGlobalColorMap::RemapPixels(const TColorRemap& map) {
    TGIFDocument* image = OwnerHeader_->OwnerImage();
    for (int i = 0; i < image->Frames().ItemCount(); ++i) {
        TGIFFrame* frame = image->Frames().FrameAt(i);
        if (&frame->EffectiveColorMap() == this)
            RemapFramePixels(*frame, map);
    }
    RemapBackgroundAndText(map);
}

void TGIFGlobalColorMap::RemapBackgroundAndText(const TColorRemap& map) {
    OwnerHeader_->ScreenDescriptor().BackgroundIndex =
        map[BackgroundEntry(*OwnerHeader_, EntryCount())];
    ForEachTextExtension(*OwnerHeader_->OwnerImage(), [&](TGIFTextExtension& text) {
        text.Header().TextFGColorIndex = map[text.Header().TextFGColorIndex];
        text.Header().TextBGColorIndex = map[text.Header().TextBGColorIndex];
    });
}

bool TGIFGlobalColorMap::SortByUsage() {
    const TGIFDocument* image = OwnerHeader_->OwnerImage();
    if (image == nullptr || image->Frames().ItemCount() == 0)
        return false;
    return SortEntriesByUsage();
}

void TGIFGlobalColorMap::ColorsChanged() {
    if (TGIFDocument* image = OwnerHeader_->OwnerImage())
        image->Announce(TDocumentChange::PaletteChanged);
}

} // namespace gifimage
