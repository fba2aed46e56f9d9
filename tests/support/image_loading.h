#pragma once
// Reading hand-made bytes into an image, for tests.

#include "gif/model/facade/image.h"
#include "host/core/stream.h"
#include "tests/support/gif_builder.h"

namespace testsupport {

inline void Load(gifimage::TGIFImage& image, const Bytes& bytes) {
    host::TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    image.LoadFromStream(stream);
}

} // namespace testsupport
