#include "cli/picture_output.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "cli/png_file.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"

namespace gifimage::cli {

std::optional<host::TColor> ParseColor(const std::string& text) {
    const std::string digits = text.starts_with("#") ? text.substr(1) : text;
    if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(),
                                           [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return std::nullopt;
    const unsigned long value = std::stoul(digits, nullptr, 16);
    return static_cast<host::TColor>(host::RGB(static_cast<std::uint8_t>(value >> 16),
                                               static_cast<std::uint8_t>(value >> 8),
                                               static_cast<std::uint8_t>(value)));
}

std::string PictureExtension(TPictureFormat format) {
    switch (format) {
    case TPictureFormat::Png:
        return ".png";
    case TPictureFormat::Rgba:
        return ".rgba";
    default:
        return ".bmp";
    }
}

namespace {

std::vector<std::uint8_t> RgbaBytes(host::TBitmap& surface) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height() * 4);
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint8_t* row = surface.ScanLine(y); // blue, green, red, unused
        for (int x = 0; x < surface.Width(); ++x) {
            const std::uint8_t* pixel = row + 4 * x;
            bytes.insert(bytes.end(), {pixel[2], pixel[1], pixel[0], 255});
        }
    }
    return bytes;
}

// A stream that hands what is written to a sink, for writers that only write forward.
class TSinkStream : public host::TStream {
public:
    explicit TSinkStream(const TByteSink& put) : Put_(put) {}
    bool Ok() const { return Ok_; }

    std::int64_t Read(void*, std::int64_t) override { return 0; }
    std::int64_t Write(const void* buffer, std::int64_t count) override {
        Ok_ =
            Ok_ && Put_(static_cast<const std::uint8_t*>(buffer), static_cast<std::size_t>(count));
        Written_ += count;
        return count;
    }
    std::int64_t Seek(std::int64_t offset, host::TSeekOrigin origin) override {
        if (offset != 0 || origin != host::TSeekOrigin::soCurrent)
            throw host::EStreamError("The picture's bytes are written in one pass");
        return Written_;
    }
    void SetSize(std::int64_t) override {
        throw host::EStreamError("The picture's bytes are written in one pass");
    }

private:
    const TByteSink& Put_;
    bool Ok_ = true;
    std::int64_t Written_ = 0;
};

} // namespace

bool WritePicture(host::TBitmap& surface, TPictureFormat format, const TByteSink& put) {
    if (format != TPictureFormat::Bmp) {
        const std::vector<std::uint8_t> bytes = PictureBytes(surface, format);
        return put(bytes.data(), bytes.size());
    }
    TSinkStream stream(put);
    surface.SaveToStream(stream);
    return stream.Ok();
}

std::vector<std::uint8_t> PictureBytes(host::TBitmap& surface, TPictureFormat format) {
    if (format == TPictureFormat::Rgba)
        return RgbaBytes(surface);
    if (format == TPictureFormat::Png)
        return EncodePng(surface);
    host::TMemoryStream stream;
    surface.SaveToStream(stream);
    return stream.TakeBytes();
}

std::unique_ptr<host::TBitmap> NewSurface(int width, int height, host::TColor background) {
    // The platform only says that its resources ran out; say what that means here.
    const auto tooLarge = [&](const std::string& platform) {
        return host::EOutOfResources(platform + " (the picture is too large to draw: " +
                                     std::to_string(width) + " x " + std::to_string(height) + ")");
    };
    auto surface = std::make_unique<host::TBitmap>();
    surface->Canvas().Brush().SetColor(background);
    try {
        surface->SetSize(width, height);
    } catch (const host::EOutOfMemory& error) {
        throw tooLarge(error.Message());
    } catch (const std::bad_alloc&) {
        throw tooLarge(host::EOutOfMemory().Message());
    }
    return surface;
}

} // namespace gifimage::cli
