#pragma once
// Shared helpers of the document-model tests.

#include <string>
#include <vector>

#include "gif/model/facade/image.h"
#include "host/core/stream.h"
#include "tests/support/gif_builder.h"

namespace modeltest {

// A memory stream holding bytes, positioned at its start.
inline void Fill(host::TMemoryStream& stream, const testsupport::Bytes& bytes) {
    stream.Clear();
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
}

// Collects the warnings an image reports.
struct WarningLog {
    std::vector<std::string> Messages;
    void Attach(gifimage::TGIFImage& image) {
        image.OnGIFWarning = [this](host::TObject*, std::uint8_t, const std::string& message) {
            Messages.push_back(message);
        };
    }
};

inline testsupport::Bytes StreamBytes(host::TMemoryStream& stream) {
    return {stream.Memory(), stream.Memory() + stream.Size()};
}

} // namespace modeltest

inline testsupport::Bytes operator+(testsupport::Bytes a, const testsupport::Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
