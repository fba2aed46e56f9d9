#include "gif/model/gif_list.h"

namespace gifimage {

void TGIFList::FreeAt(int index) {
    TGIFItem* item = OwnedItems_[index];
    OwnedItems_.Delete(index);
    delete item;
}

void TGIFList::FreeAll() {
    while (ItemCount() > 0)
        FreeAt(0);
}

void TGIFList::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (Warnings_ != nullptr)
        Warnings_->ReportWarning(this, severity, message);
}

void TGIFList::SaveToStream(host::TStream& stream) {
    for (TGIFItem* item : OwnedItems_)
        item->SaveToStream(stream);
}

} // namespace gifimage
