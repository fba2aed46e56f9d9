#include "gif/model/gif_list.h"

#include <utility>
#include <vector>

namespace gifimage {

void TGIFList::FreeAt(int index) {
    TGIFItem* item = OwnedItems_[index];
    OwnedItems_.Delete(index);
    delete item;
}

void TGIFList::FreeAll() {
    // All items leave the list at once and are then destroyed first to last. Taking them one
    // at a time from the front would move the rest each time, and each destructor, which takes
    // its item out of the list, would search all the others: quadratic on long lists.
    host::TList<TGIFItem*> items;
    std::swap(items, OwnedItems_);
    for (TGIFItem* item : items)
        delete item;
}

void TGIFList::FreeWhere(const std::function<bool(const TGIFItem&)>& doomed) {
    std::vector<bool> dooms;
    for (TGIFItem* item : OwnedItems_)
        dooms.push_back(doomed(*item));
    // As in FreeAll: the doomed items are destroyed while the list is empty, so that their
    // destructors find nothing to search.
    host::TList<TGIFItem*> items;
    std::swap(items, OwnedItems_);
    for (int i = 0; i < items.Count(); ++i)
        if (dooms[static_cast<std::size_t>(i)])
            delete items[i];
    for (int i = 0; i < items.Count(); ++i)
        if (!dooms[static_cast<std::size_t>(i)])
            OwnedItems_.Add(items[i]);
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
