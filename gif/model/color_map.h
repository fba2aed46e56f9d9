#pragma once
// TGIFColorMap: a GIF colour table of up to 256 red-green-blue entries. An empty table stands
// for "no table". The global table (held by the header) and the local tables (one per frame)
// add the link to their owner and reach the pixels that use them.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gif/base/warning_sink.h"
#include "host/core/colors.h"
#include "host/core/gdi_objects.h"
#include "host/core/object.h"
#include "host/core/stream.h"

namespace gifimage {

struct TGIFColor {
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;
    friend bool operator==(const TGIFColor&, const TGIFColor&) = default;
};
static_assert(sizeof(TGIFColor) == 3);

// Colour values keep red in the lowest byte; the highest byte (system colour marker) is ignored.
TGIFColor ColorToTriple(host::TColor color);
host::TColor TripleToColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// How often each colour is used, while a table is sorted by use.
struct TColorUsageRecord {
    std::int32_t UsageCount;
    std::int32_t UsageIndex;
};
using TColorUsage = std::array<TColorUsageRecord, 256>;
using TColorRemap = std::array<std::uint8_t, 256>;

// One record of a device-independent bitmap's colour table.
struct TRGBQuad {
    std::uint8_t rgbBlue;
    std::uint8_t rgbGreen;
    std::uint8_t rgbRed;
    std::uint8_t rgbReserved;
};
static_assert(sizeof(TRGBQuad) == 4);

// Whoever numbers pixels and other colours by a table's entries: the frame for its local
// table, the document for the global one. A table asks it when it counts or renumbers its
// colours and tells it when they changed, so the table needs to know nothing of either.
class TColorTableUser {
public:
    // Adds the uses of each entry below entryCount to usage (which starts at zero).
    virtual void CountTableUsage(TColorUsage& usage, int entryCount) const = 0;
    // Renumbers every use of the table through map.
    virtual void RemapTableUsage(const TColorRemap& map) = 0;
    virtual void TableColorsChanged() = 0;
    // Whether sorting the table by use means anything yet.
    virtual bool TableSortable() const = 0;
    virtual TGIFWarningSink* TableWarnings() const = 0;
    // Runs an edit of the table with the lock held that the painters of the user's document
    // read it under. The table tells of its changed colours only after the edit, so that no
    // handler of that announcement runs inside it.
    virtual void EditTable(const std::function<void()>& edit) = 0;

protected:
    ~TColorTableUser() = default;
};

class TGIFColorMap : public host::TPersistent {
public:
    ~TGIFColorMap() override = default;
    std::string ClassName() const override { return "TGIFColorMap"; }

    int EntryCount() const { return EntryCount_; }
    int EntryCapacity() const { return EntryCapacity_; }
    bool IsSorted() const { return IsSorted_; }
    const TGIFColor* Entries() const { return Entries_.get(); }

    // Each member that changes the table holds the lock of its user's document meanwhile (see
    // TColorTableUser::EditTable), so that an image's painters never read a table half changed.

    void Assign(const host::TPersistent* source) override;

    TColorTableUser* User() const { return User_; }

    // Passes the warning to the user's sink, with this table as its sender.
    virtual void ReportWarning(std::uint8_t severity, const std::string& message);
    // Counts, for every entry, the pixels (and other colours) that use it.
    virtual void CountUsage(TColorUsage& usage) const;
    // Renumbers the pixels that use this table (and their transparent indices).
    virtual void RemapPixels(const TColorRemap& map);
    // Sorts by decreasing use and renumbers the pixels, when the user says it means anything;
    // see SortEntriesByUsage.
    virtual bool SortByUsage();
    // Called after the colours changed: drops the device palette built from them.
    virtual void ColorsChanged();

    void RemoveAll();
    // Makes room for count entries: capacities 16, 32, 64, 96, ..., 256; never shrinks.
    void Reserve(int count);
    // Appends a colour (duplicates allowed) and returns its index; a 257th raises
    // "Color table overflow".
    int AppendColor(host::TColor color);
    int FindOrAppendColor(host::TColor color);
    void RemoveAt(int index);
    // The index of the colour, or -1. A sorted table is searched from the front (most used
    // first), an unsorted one from the back, which finds the highest matching index.
    int FindColor(host::TColor color) const;
    // The colour of an entry. A bad index warns "Invalid color index" and gives entry 0, or
    // raises "Color table is empty" when there is no entry.
    host::TColor ColorAt(int index);
    int BitsNeeded() const;

    // Reads count entries (the caller passes 2 shl n from a descriptor).
    void ReadTable(host::TStream& stream, int count);
    // Writes the entries, padded with black to 2^BitsNeeded; nothing for an empty table.
    void WriteTable(host::TStream& stream) const;

    void LoadFromPalette(host::gdi::HPALETTE palette);
    void LoadFromRGBQuads(const TRGBQuad* table, int count);
    // The colour table of the device-independent bitmap selected into dc (none: empty).
    void LoadFromDIBColorTable(host::gdi::HDC dc);
    // A new device palette with one no-collapse entry per colour, owned by the caller; none for
    // an empty table.
    host::gdi::HPALETTE CreateGDIPalette() const;

protected:
    // user may be null: a table of its own, which nothing uses.
    explicit TGIFColorMap(TColorTableUser* user) : User_(user) {}
    // The sort shared by both kinds of table: by decreasing use, renumbering the pixels and
    // dropping the colours no pixel uses from the end.
    bool SortEntriesByUsage();

private:
    // Runs edit through the user's lock (a table of its own needs none).
    void Edit(const std::function<void()>& edit);
    // The sort with the lock held; whether any entry moved.
    bool SortLocked();

    TColorTableUser* User_;
    std::unique_ptr<TGIFColor[]> Entries_;
    int EntryCount_ = 0;
    int EntryCapacity_ = 0;
    bool IsSorted_ = false;
};

} // namespace gifimage
