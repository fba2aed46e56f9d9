#pragma once
// TGIFList: an ordered list that owns its items (frames, or a frame's extensions). Its changes
// hold the lock of the document it belongs to, so that a painter thread never sees it change.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gif/base/warning_sink.h"
#include "gif/model/item.h"

namespace gifimage {

class TDocumentLock;

class TGIFList : public host::TPersistent {
public:
    TGIFList(TGIFDocument* owner, TGIFWarningSink* warnings)
        : OwnerImage_(owner), Warnings_(warnings) {}
    ~TGIFList() override { FreeAll(); }
    std::string ClassName() const override { return "TGIFList"; }

    TGIFDocument* OwnerImage() const { return OwnerImage_; }
    TGIFWarningSink* Warnings() const { return Warnings_; }

    int ItemCount() const { return static_cast<int>(Items_.size()); }
    // Raises EListError for an index outside 0 .. ItemCount-1.
    TGIFItem* ItemAt(int index) const { return Items_[CheckIndex(index)].get(); }

    // Appends an item, which the list now owns; returns its index.
    int Append(std::unique_ptr<TGIFItem> item);
    // Inserts an item before index (0 .. ItemCount); the list owns it.
    void Insert(int index, std::unique_ptr<TGIFItem> item);
    // Takes the item out of the list, then destroys it.
    void FreeAt(int index);
    void FreeAll();
    // Destroys the items for which doomed answers true and keeps the others in order, in one
    // pass over the list, however many go.
    void FreeWhere(const std::function<bool(const TGIFItem&)>& doomed);
    // Takes the item out of the list and hands it back; null when the list does not hold it.
    std::unique_ptr<TGIFItem> Extract(const TGIFItem* item);
    // Forgets an item that is being destroyed, without destroying it; returns the index it
    // had, or -1. Items call it from their destructors.
    int Detach(const TGIFItem* item);
    int IndexOf(const TGIFItem* item) const;

    virtual void ReportWarning(std::uint8_t severity, const std::string& message);
    // Writes every item in list order.
    virtual void SaveToStream(host::TStream& stream);
    // Reads items; owner is the object the new items belong to.
    virtual void LoadFromStream(host::TStream& stream, host::TObject* owner) = 0;

protected:
    // The lock that the list's changes take: its document's (none for a list of no document).
    virtual TDocumentLock* ChangeLock() const;

private:
    std::size_t CheckIndex(int index) const;
    // Runs a change of the list with its lock held.
    void Locked(const std::function<void()>& change);

    TGIFDocument* OwnerImage_;
    TGIFWarningSink* Warnings_;
    std::vector<std::unique_ptr<TGIFItem>> Items_;
};

} // namespace gifimage
