#include "gif/model/gif_list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gif/model/document_lock.h"
#include "host/core/exceptions.h"

namespace gifimage {

std::size_t TGIFList::CheckIndex(int index) const {
    if (index < 0 || index >= ItemCount())
        throw host::EListError(index);
    return static_cast<std::size_t>(index);
}

TDocumentLock* TGIFList::ChangeLock() const {
    return LockOf(OwnerImage_);
}

// The painters read the lists with the document's lock held: every change takes it.
void TGIFList::Locked(const std::function<void()>& change) {
    TDocumentLock::RunOn(ChangeLock(), change);
}

// The lists are changed on one thread only, which reads them without the lock; the changes
// capture no more than two words, which the function object keeps without an allocation.

int TGIFList::Append(std::unique_ptr<TGIFItem> item) {
    Locked([this, &item] { Items_.push_back(std::move(item)); });
    return ItemCount() - 1;
}

void TGIFList::Insert(int index, std::unique_ptr<TGIFItem> item) {
    if (index < 0 || index > ItemCount())
        throw host::EListError(index);
    Locked([&] { Items_.insert(Items_.begin() + index, std::move(item)); });
}

void TGIFList::FreeAt(int index) {
    CheckIndex(index);
    Locked([&] {
        std::unique_ptr<TGIFItem> item = std::move(Items_[static_cast<std::size_t>(index)]);
        Items_.erase(Items_.begin() + index);
    });
}

void TGIFList::FreeAll() {
    // An empty list has nothing to change: a frame's lists are freed empty as it goes.
    if (Items_.empty())
        return;
    // All items leave the list at once and are then destroyed first to last. Taking them one
    // at a time from the front would move the rest each time, and each destructor, which takes
    // its item out of the list, would search all the others: quadratic on long lists.
    Locked([this] {
        std::vector<std::unique_ptr<TGIFItem>> items;
        std::swap(items, Items_);
        for (std::unique_ptr<TGIFItem>& item : items)
            item.reset();
    });
}

int TGIFList::IndexOf(const TGIFItem* item) const {
    const auto it =
        std::find_if(Items_.begin(), Items_.end(),
                     [item](const std::unique_ptr<TGIFItem>& p) { return p.get() == item; });
    return it == Items_.end() ? -1 : static_cast<int>(it - Items_.begin());
}

std::unique_ptr<TGIFItem> TGIFList::Extract(const TGIFItem* item) {
    std::unique_ptr<TGIFItem> taken;
    Locked([&] {
        const int index = IndexOf(item);
        if (index < 0)
            return;
        taken = std::move(Items_[static_cast<std::size_t>(index)]);
        Items_.erase(Items_.begin() + index);
    });
    return taken;
}

int TGIFList::Detach(const TGIFItem* item) {
    // An item that goes while its whole list goes is no longer in it: nothing to lock for.
    const int index = IndexOf(item);
    if (index < 0)
        return index;
    Locked([this, index] {
        [[maybe_unused]] TGIFItem* dying = Items_[static_cast<std::size_t>(index)].release();
        Items_.erase(Items_.begin() + index);
    });
    return index;
}

void TGIFList::FreeWhere(const std::function<bool(const TGIFItem&)>& doomed) {
    // As in FreeAll: the doomed items are destroyed while the list is empty, so that their
    // destructors find nothing to search.
    Locked([&] {
        std::vector<std::unique_ptr<TGIFItem>> items;
        std::swap(items, Items_);
        std::vector<std::unique_ptr<TGIFItem>> kept;
        for (std::unique_ptr<TGIFItem>& item : items)
            if (!doomed(*item))
                kept.push_back(std::move(item));
        items.clear();
        Items_ = std::move(kept);
    });
}

void TGIFList::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (Warnings_ != nullptr)
        Warnings_->ReportWarning(this, severity, message);
}

void TGIFList::SaveToStream(host::TStream& stream) {
    for (const std::unique_ptr<TGIFItem>& item : Items_)
        item->SaveToStream(stream);
}

} // namespace gifimage
