// A program outside the project that uses the installed library.
#include <cstdio>

#include "gif/base/stream_utils.h"
#include "host/core/stream.h"

int main() {
    host::TMemoryStream stream;
    gifimage::WriteByteTo(stream, 42);
    stream.SetPosition(0);
    const bool ok = gifimage::ReadByteFrom(stream) == 42 && gifimage::BitsForColorCount(256) == 8;
    std::puts(ok ? "consumer: ok" : "consumer: wrong results");
    return ok ? 0 : 1;
}
