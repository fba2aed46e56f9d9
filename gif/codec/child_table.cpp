#include "gif/codec/child_table.h"

#include <algorithm>
#include <new>

namespace gifimage {

template <class T> TChildTable::TBlock<T> TChildTable::ZeroedBlock(std::size_t count) {
    auto* block = static_cast<T*>(std::calloc(count, sizeof(T)));
    if (block == nullptr)
        throw std::bad_alloc();
    return TBlock<T>(block);
}

TChildTable::TChildTable()
    : Entries_(ZeroedBlock<std::uint16_t>(std::size_t{kPixelCount} << kCodeBits)),
      Slots_(ZeroedBlock<std::uint32_t>(kCodeCount)) {}

void TChildTable::Forget(int firstCode, int endCode) {
    for (int code = firstCode; code < endCode; ++code)
        Entries_[Slots_[code]] = 0;
}

void TChildTable::Finish(int firstCode, int endCode) {
    Forget(firstCode, endCode);
    InUse_ = false;
}

void TChildTable::BeforeReuse() {
    if (InUse_)
        std::fill_n(Entries_.get(), std::size_t{kPixelCount} << kCodeBits, std::uint16_t{0});
    InUse_ = false;
}

} // namespace gifimage
