#pragma once
// Byte streams. Read and Write move as many bytes as they can and return the count moved;
// ReadBuffer and WriteBuffer insist on the whole count and raise EReadError / EWriteError.

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/object.h"

namespace host {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
public:
    std::string ClassName() const override { return "TStream"; }

    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    // Moves the position; returns the new position.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    virtual void SetSize(std::int64_t newSize) = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    virtual std::int64_t Size();

    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
};

// A stream over bytes in memory that it does not grow: the base of memory and resource streams.
class TCustomMemoryStream : public TStream {
public:
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return Size_; }

    const std::uint8_t* Memory() const { return Memory_; }

protected:
    void SetPointer(const std::uint8_t* memory, std::int64_t size);
    std::int64_t Pos_ = 0;

private:
    const std::uint8_t* Memory_ = nullptr;
    std::int64_t Size_ = 0;
};

// A growable stream in memory. The position may be set beyond the end; a write there fills the
// gap with zero bytes.
// Its members are defined in stream.cpp, LoadFromFile and SaveToFile in file_stream.cpp.
class TMemoryStream : public TCustomMemoryStream {
public:
    std::string ClassName() const override { return "TMemoryStream"; }

    std::int64_t Write(const void* buffer, std::int64_t count) override;
    void SetSize(std::int64_t newSize) override;
    void Clear();

    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& dest);
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);

    std::uint8_t* Memory() { return Bytes_.data(); }
    const std::vector<std::uint8_t>& Bytes() const { return Bytes_; }
    // Hands the bytes over without a copy (a picture's can be a gigabyte); the stream is empty
    // afterwards.
    std::vector<std::uint8_t> TakeBytes();

private:
    void Sync() { SetPointer(Bytes_.data(), static_cast<std::int64_t>(Bytes_.size())); }
    std::vector<std::uint8_t> Bytes_;
};

} // namespace host
