#include "gif/model/color_map.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "host/graphics/device_context.h"
#include "host/graphics/palette.h"

namespace gifimage {

TGIFColor ColorToTriple(host::TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16)};
}

host::TColor TripleToColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<host::TColor>(red | green << 8 | blue << 16);
}

void TGIFColorMap::Edit(const std::function<void()>& edit) {
    if (User_ != nullptr)
        User_->EditTable(edit);
    else
        edit();
}

void TGIFColorMap::Assign(const host::TPersistent* source) {
    const auto* map = dynamic_cast<const TGIFColorMap*>(source);
    if (map == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    if (map == this)
        return;
    Edit([&] {
        RemoveAll();
        EntryCapacity_ = map->EntryCapacity_;
        EntryCount_ = map->EntryCount_;
        IsSorted_ = map->IsSorted_;
        if (EntryCapacity_ > 0) {
            Entries_ = std::make_unique<TGIFColor[]>(static_cast<std::size_t>(EntryCapacity_));
            std::copy_n(map->Entries_.get(), EntryCount_, Entries_.get());
        }
    });
    ColorsChanged();
}

void TGIFColorMap::RemoveAll() {
    // Most frames have no table of their own to remove when they are reset or destroyed.
    if (!Entries_ && !IsSorted_)
        return;
    Edit([this] {
        Entries_.reset();
        EntryCount_ = 0;
        EntryCapacity_ = 0;
        IsSorted_ = false;
    });
}

void TGIFColorMap::Reserve(int count) {
    if (count < EntryCapacity_)
        return;
    int capacity = count <= 16 ? 16 : (count + 31) / 32 * 32;
    capacity = std::min(capacity, 256);
    auto entries = std::make_unique<TGIFColor[]>(static_cast<std::size_t>(capacity));
    if (Entries_)
        std::copy_n(Entries_.get(), EntryCount_, entries.get());
    Edit([&] {
        Entries_ = std::move(entries);
        EntryCapacity_ = capacity;
    });
}

int TGIFColorMap::AppendColor(host::TColor color) {
    if (EntryCount_ >= 256)
        RaiseGIFError(messages::sTooManyColors);
    int index = 0;
    Edit([&] {
        if (EntryCount_ >= EntryCapacity_)
            Reserve(EntryCount_ + 1);
        Entries_[static_cast<std::size_t>(EntryCount_)] = ColorToTriple(color);
        index = EntryCount_++;
        IsSorted_ = false;
    });
    ColorsChanged();
    return index;
}

int TGIFColorMap::FindOrAppendColor(host::TColor color) {
    const int index = FindColor(color);
    return index >= 0 ? index : AppendColor(color);
}

void TGIFColorMap::RemoveAt(int index) {
    if (index < 0 || index >= EntryCount_)
        RaiseGIFError(messages::sBadColorIndex);
    Edit([&] {
        TGIFColor* entries = Entries_.get();
        std::copy(entries + index + 1, entries + EntryCount_, entries + index);
        --EntryCount_;
        IsSorted_ = false;
    });
    ColorsChanged();
}

int TGIFColorMap::FindColor(host::TColor color) const {
    const TGIFColor wanted = ColorToTriple(color);
    if (IsSorted_) {
        for (int i = 0; i < EntryCount_; ++i)
            if (Entries_[static_cast<std::size_t>(i)] == wanted)
                return i;
        return -1;
    }
    for (int i = EntryCount_ - 1; i >= 0; --i)
        if (Entries_[static_cast<std::size_t>(i)] == wanted)
            return i;
    return -1;
}

host::TColor TGIFColorMap::ColorAt(int index) {
    if (index < 0 || index >= EntryCount_) {
        ReportWarning(1, messages::sBadColorIndex);
        if (EntryCount_ == 0)
            RaiseGIFError(messages::sEmptyColorMap);
        index = 0;
    }
    const TGIFColor& c = Entries_[static_cast<std::size_t>(index)];
    return TripleToColor(c.Red, c.Green, c.Blue);
}

int TGIFColorMap::BitsNeeded() const {
    return BitsForColorCount(EntryCount_);
}

void TGIFColorMap::ReadTable(host::TStream& stream, int count) {
    // Read aside first: the lock is held only while the table takes the entries.
    auto entries = std::make_unique<TGIFColor[]>(static_cast<std::size_t>(count));
    ReadExact(stream, entries.get(), static_cast<std::int64_t>(count) * 3);
    Edit([&] {
        RemoveAll();
        Reserve(count);
        std::copy_n(entries.get(), count, Entries_.get());
        EntryCount_ = count;
    });
}

void TGIFColorMap::WriteTable(host::TStream& stream) const {
    if (EntryCount_ == 0)
        return;
    stream.WriteBuffer(Entries_.get(), static_cast<std::int64_t>(EntryCount_) * 3);
    const int padding = (1 << BitsNeeded()) - EntryCount_;
    if (padding > 0) {
        const std::array<std::uint8_t, 3 * 256> black{};
        stream.WriteBuffer(black.data(), static_cast<std::int64_t>(padding) * 3);
    }
}

void TGIFColorMap::LoadFromPalette(host::gdi::HPALETTE palette) {
    std::array<host::gdi::PALETTEENTRY, 256> entries{};
    const auto count =
        static_cast<int>(host::gdi::GetPaletteEntries(palette, 0, 256, entries.data()));
    Edit([&] {
        RemoveAll();
        if (count == 0)
            return;
        Reserve(count);
        for (int i = 0; i < count; ++i) {
            const auto& e = entries[static_cast<std::size_t>(i)];
            Entries_[static_cast<std::size_t>(i)] = {e.peRed, e.peGreen, e.peBlue};
        }
        EntryCount_ = count;
    });
    ColorsChanged();
}

void TGIFColorMap::LoadFromRGBQuads(const TRGBQuad* table, int count) {
    Edit([&] {
        RemoveAll();
        if (count == 0)
            return;
        Reserve(count);
        for (int i = 0; i < count; ++i)
            Entries_[static_cast<std::size_t>(i)] = {table[i].rgbRed, table[i].rgbGreen,
                                                     table[i].rgbBlue};
        EntryCount_ = count;
    });
    ColorsChanged();
}

void TGIFColorMap::LoadFromDIBColorTable(host::gdi::HDC dc) {
    std::array<host::gdi::RGBQUAD, 256> table{};
    const auto count = static_cast<int>(host::gdi::GetDIBColorTable(dc, 0, 256, table.data()));
    static_assert(sizeof(host::gdi::RGBQUAD) == sizeof(TRGBQuad));
    LoadFromRGBQuads(reinterpret_cast<const TRGBQuad*>(table.data()), count);
}

host::gdi::HPALETTE TGIFColorMap::CreateGDIPalette() const {
    if (EntryCount_ == 0)
        return 0;
    host::gdi::LOGPALETTE log;
    log.palVersion = 0x300;
    log.palNumEntries = static_cast<std::uint16_t>(EntryCount_);
    for (int i = 0; i < EntryCount_; ++i) {
        const TGIFColor& c = Entries_[static_cast<std::size_t>(i)];
        log.palPalEntry[i] = {c.Red, c.Green, c.Blue, host::gdi::PC_NOCOLLAPSE};
    }
    return host::gdi::CreatePalette(log);
}

namespace {

// Quicksort by decreasing count. Its exact pivot and exchange steps fix the order of equal
// counts, so the sorted table is the same wherever it is computed.
void SortUsage(TColorUsage& usage, int left, int right) {
    int i;
    do {
        i = left;
        int j = right;
        const int pivot = usage[static_cast<std::size_t>((left + right) / 2)].UsageCount;
        do {
            while (usage[static_cast<std::size_t>(i)].UsageCount > pivot)
                ++i;
            while (usage[static_cast<std::size_t>(j)].UsageCount < pivot)
                --j;
            if (i <= j) {
                std::swap(usage[static_cast<std::size_t>(i)], usage[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j)
            SortUsage(usage, left, j);
        left = i;
    } while (i < right);
}

} // namespace

void TGIFColorMap::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (User_ != nullptr)
        if (TGIFWarningSink* warnings = User_->TableWarnings())
            warnings->ReportWarning(this, severity, message);
}

void TGIFColorMap::CountUsage(TColorUsage& usage) const {
    for (int i = 0; i < EntryCount(); ++i)
        usage[static_cast<std::size_t>(i)] = {0, i};
    if (User_ != nullptr)
        User_->CountTableUsage(usage, EntryCount());
}

void TGIFColorMap::RemapPixels(const TColorRemap& map) {
    if (User_ != nullptr)
        User_->EditTable([&] { User_->RemapTableUsage(map); });
}

bool TGIFColorMap::SortByUsage() {
    if (User_ != nullptr && !User_->TableSortable())
        return false;
    return SortEntriesByUsage();
}

void TGIFColorMap::ColorsChanged() {
    if (User_ != nullptr)
        User_->TableColorsChanged();
}

bool TGIFColorMap::SortEntriesByUsage() {
    if (EntryCount_ <= 1)
        return false;
    bool changed = false;
    Edit([&] { changed = SortLocked(); });
    if (changed)
        ColorsChanged();
    return true;
}

bool TGIFColorMap::SortLocked() {
    IsSorted_ = true;
    TColorUsage usage;
    CountUsage(usage);
    SortUsage(usage, 0, EntryCount_ - 1);

    bool unchanged = true;
    for (int k = 0; k < EntryCount_; ++k)
        unchanged = unchanged && usage[static_cast<std::size_t>(k)].UsageIndex == k;
    if (unchanged)
        return false;

    // Pixels whose value lies beyond the table (damaged files) keep their value.
    TColorRemap map;
    for (int k = 0; k < 256; ++k)
        map[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k);
    for (int k = 0; k < EntryCount_; ++k)
        map[static_cast<std::size_t>(usage[static_cast<std::size_t>(k)].UsageIndex)] =
            static_cast<std::uint8_t>(k);
    RemapPixels(map);

    std::array<TGIFColor, 256> old;
    std::copy_n(Entries_.get(), EntryCount_, old.begin());
    for (int k = 0; k < EntryCount_; ++k)
        Entries_[map[static_cast<std::size_t>(k)]] = old[static_cast<std::size_t>(k)];
    int newCount = EntryCount_;
    for (int k = 0; k < EntryCount_; ++k)
        if (usage[static_cast<std::size_t>(k)].UsageCount == 0) {
            newCount = k;
            break;
        }
    EntryCount_ = newCount;
    return true;
}

} // namespace gifimage
