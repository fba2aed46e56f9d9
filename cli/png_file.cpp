#include "cli/png_file.h"

#include <spng.h>

#include <cstdlib>
#include <string>

#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bitmap_object.h"

namespace gifimage::cli {

namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

void Check(int status) {
    if (status != 0)
        throw host::EInvalidGraphic(std::string("PNG: ") + spng_strerror(status));
}

} // namespace

host::gdi::Surface DecodePng(const std::vector<std::uint8_t>& bytes) {
    const Context context(spng_ctx_new(0));
    if (!context)
        throw host::EOutOfMemory();
    Check(spng_set_png_buffer(context.get(), bytes.data(), bytes.size()));
    Check(spng_set_image_limits(context.get(), host::gdi::Surface::MaxSide,
                                host::gdi::Surface::MaxSide));
    spng_ihdr header{};
    Check(spng_get_ihdr(context.get(), &header));
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    if (!host::gdi::Surface::Fits(width, height, 32))
        throw host::EInvalidGraphic("PNG: picture too large");
    std::size_t size = 0;
    Check(spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size));
    std::vector<std::uint8_t> rgba(size);
    Check(spng_decode_image(context.get(), rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS));
    host::gdi::Surface surface(width, height, 32);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = rgba.data() + std::size_t(y) * width * 4;
        std::uint8_t* to = surface.Row(y);
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
    return surface;
}

std::vector<std::uint8_t> EncodePng(const host::gdi::Surface& picture, bool withAlpha) {
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> samples;
    samples.reserve(std::size_t(picture.Width()) * picture.Height() * channels);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* pixel = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x, pixel += 4) {
            samples.insert(samples.end(), {pixel[2], pixel[1], pixel[0]});
            if (withAlpha)
                samples.push_back(pixel[3]);
        }
    }
    const Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        throw host::EOutOfMemory();
    Check(spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1));
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(picture.Width());
    header.height = static_cast<std::uint32_t>(picture.Height());
    header.bit_depth = 8;
    header.color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    Check(spng_set_ihdr(context.get(), &header));
    Check(spng_encode_image(context.get(), samples.data(), samples.size(), SPNG_FMT_PNG,
                            SPNG_ENCODE_FINALIZE));
    std::size_t size = 0;
    int status = 0;
    void* png = spng_get_png_buffer(context.get(), &size, &status);
    Check(status);
    const auto* bytes = static_cast<const std::uint8_t*>(png);
    std::vector<std::uint8_t> file(bytes, bytes + size);
    std::free(png);
    return file;
}

std::vector<std::uint8_t> EncodePng(const host::TBitmap& bitmap) {
    const auto object = host::gdi::FindObjectAs<host::gdi::BitmapObject>(bitmap.Handle());
    if (!object)
        throw host::EInvalidGraphic("PNG: the picture is empty");
    return EncodePng(host::gdi::ConvertSurface(object->Image, 32, {}), false);
}

} // namespace gifimage::cli
