#include "host/core/stream.h"

#include <algorithm>
#include <cstring>

#include "host/core/exceptions.h"

namespace host {

std::int64_t TStream::Size() {
    const std::int64_t position = Seek(0, TSeekOrigin::soCurrent);
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError();
}

void TCustomMemoryStream::SetPointer(const std::uint8_t* memory, std::int64_t size) {
    Memory_ = memory;
    Size_ = size;
}

std::int64_t TCustomMemoryStream::Read(void* buffer, std::int64_t count) {
    if (count <= 0 || Pos_ >= Size_)
        return 0;
    const std::int64_t n = std::min(count, Size_ - Pos_);
    // Readers take most blocks' introducers and lengths a byte at a time.
    if (n == 1)
        *static_cast<std::uint8_t*>(buffer) = Memory_[Pos_];
    else
        std::memcpy(buffer, Memory_ + Pos_, static_cast<std::size_t>(n));
    Pos_ += n;
    return n;
}

std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    switch (origin) {
    case TSeekOrigin::soBeginning:
        Pos_ = offset;
        break;
    case TSeekOrigin::soCurrent:
        Pos_ += offset;
        break;
    case TSeekOrigin::soEnd:
        Pos_ = Size_ + offset;
        break;
    }
    // A position before the start is clamped; one past the end is allowed (reads give nothing).
    Pos_ = std::max<std::int64_t>(Pos_, 0);
    return Pos_;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0)
        return 0;
    const auto end = static_cast<std::size_t>(Pos_ + count);
    if (end > Bytes_.size())
        Bytes_.resize(end);
    std::memcpy(Bytes_.data() + Pos_, buffer, static_cast<std::size_t>(count));
    Pos_ += count;
    Sync();
    return count;
}

void TMemoryStream::SetSize(std::int64_t newSize) {
    Bytes_.resize(static_cast<std::size_t>(std::max<std::int64_t>(newSize, 0)));
    Pos_ = std::min<std::int64_t>(Pos_, newSize);
    Sync();
}

std::vector<std::uint8_t> TMemoryStream::TakeBytes() {
    std::vector<std::uint8_t> bytes = std::move(Bytes_);
    Bytes_.clear();
    Sync();
    SetPosition(0);
    return bytes;
}

void TMemoryStream::Clear() {
    Bytes_.clear();
    Pos_ = 0;
    Sync();
}

void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    const std::int64_t size = source.Size();
    SetSize(size);
    source.ReadBuffer(Bytes_.data(), size);
    Pos_ = 0;
}

void TMemoryStream::SaveToStream(TStream& dest) {
    dest.WriteBuffer(Bytes_.data(), static_cast<std::int64_t>(Bytes_.size()));
}

} // namespace host
