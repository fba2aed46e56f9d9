#pragma once
// TFileStream: a stream over a file, opened for reading (fmOpenRead, optionally with
// fmShareDenyWrite) or created afresh, truncating an existing file (fmCreate).

#include <string>

#include "host/core/stream.h"

namespace host {

enum : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareDenyWrite = 0x0020,
    fmCreate = 0xFF00,
};

class TFileStream : public TStream {
public:
    // Raises EFOpenError (open) or EFCreateError (create) naming the file and the reason.
    TFileStream(const std::string& fileName, unsigned mode);
    ~TFileStream() override;

    std::string ClassName() const override { return "TFileStream"; }
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;

    const std::string& FileName() const { return FileName_; }

private:
    std::string FileName_;
    int Fd_ = -1;
};

} // namespace host
