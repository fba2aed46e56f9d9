#pragma once
// TGIFList: an ordered list that owns its items (frames, or a frame's extensions).

#include <cstdint>
#include <functional>
#include <string>

#include "gif/base/warning_sink.h"
#include "gif/model/item.h"
#include "host/core/list.h"

namespace gifimage {

class TGIFList : public host::TPersistent {
public:
    TGIFList(TGIFImage* owner, TGIFWarningSink* warnings)
        : OwnerImage_(owner), Warnings_(warnings) {}
    ~TGIFList() override { FreeAll(); }
    std::string ClassName() const override { return "TGIFList"; }

    TGIFImage* OwnerImage() const { return OwnerImage_; }
    TGIFWarningSink* Warnings() const { return Warnings_; }

    int ItemCount() const { return OwnedItems_.Count(); }
    // Raises EListError for an index outside 0 .. ItemCount-1.
    TGIFItem* ItemAt(int index) const { return OwnedItems_[index]; }

    // Appends an item, which the list now owns; returns its index.
    int Append(TGIFItem* item) { return OwnedItems_.Add(item); }
    // Takes the item out of the list, then destroys it.
    void FreeAt(int index);
    void FreeAll();
    // Destroys the items for which doomed answers true and keeps the others in order, in one
    // pass over the list, however many go.
    void FreeWhere(const std::function<bool(const TGIFItem&)>& doomed);
    // Takes the item out of the list without destroying it; returns the index it had, or -1.
    int Detach(TGIFItem* item) { return OwnedItems_.Remove(item); }
    int IndexOf(const TGIFItem* item) const {
        return OwnedItems_.IndexOf(const_cast<TGIFItem*>(item));
    }

    virtual void ReportWarning(std::uint8_t severity, const std::string& message);
    // Writes every item in list order.
    virtual void SaveToStream(host::TStream& stream);
    // Reads items; owner is the object the new items belong to.
    virtual void LoadFromStream(host::TStream& stream, host::TObject* owner) = 0;

private:
    TGIFImage* OwnerImage_;
    TGIFWarningSink* Warnings_;
    host::TList<TGIFItem*> OwnedItems_;
};

} // namespace gifimage
