#include "cli/input_bytes.h"

#include "host/core/exceptions.h"
#include "host/core/file_stream.h"

namespace gifimage::cli {

namespace {

// No picture this tool is meant for comes near it.
constexpr std::size_t kMaxInputBytes = std::size_t{1} << 30;

} // namespace

std::vector<std::uint8_t> ReadInputBytes(const std::string& file) {
    host::TFileStream stream(file == "-" ? "/dev/stdin" : file,
                             host::fmOpenRead | host::fmShareDenyWrite);
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> chunk(65536);
    for (;;) {
        const std::int64_t n = stream.Read(chunk.data(), static_cast<std::int64_t>(chunk.size()));
        if (n <= 0)
            return bytes;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
        if (bytes.size() > kMaxInputBytes)
            throw host::EStreamError("The input is larger than 1 GiB");
    }
}

} // namespace gifimage::cli
