// The GIF loader module of gdk-pixbuf: gdk-pixbuf calls fill_info and fill_vtable when it loads
// the module named in its loaders cache. Files are read incrementally into memory and played
// whole when the last bytes have come; pixbufs are saved as GIF stills.

#include <gdk-pixbuf/gdk-pixbuf-io.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "imageio/gif_encoder.h"
#include "imageio/played_animation.h"
#include "pixbufloader/gif_animation.h"

namespace {

struct LoadContext {
    GdkPixbufModuleSizeFunc Size;
    GdkPixbufModulePreparedFunc Prepared;
    GdkPixbufModuleUpdatedFunc Updated;
    gpointer UserData;
    std::vector<std::uint8_t> Bytes;
};

void SetError(GError** error, int code, const std::string& message) {
    g_set_error_literal(error, GDK_PIXBUF_ERROR, code, message.c_str());
}

// The played file as an animation; null with the error set when it cannot be shown.
GdkPixbufAnimation* PlayBytes(const std::vector<std::uint8_t>& bytes, GError** error) {
    try {
        const auto played = gifimage::imageio::PlayAnimation(bytes.data(), bytes.size());
        if (played.Truncated)
            g_warning("the GIF animation is cut short after %d pictures, which reach the "
                      "image size limit",
                      static_cast<int>(played.Pictures.size()));
        GdkPixbufAnimation* animation = pixbufloader::NewGifAnimation(played);
        if (animation == nullptr)
            SetError(error, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, "the GIF file shows no picture");
        return animation;
    } catch (const std::bad_alloc&) {
        SetError(error, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY, "not enough memory for the GIF file");
    } catch (const std::exception& failure) {
        SetError(error, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, failure.what());
    }
    return nullptr;
}

gpointer BeginLoad(GdkPixbufModuleSizeFunc size, GdkPixbufModulePreparedFunc prepared,
                   GdkPixbufModuleUpdatedFunc updated, gpointer userData, GError**) {
    return new LoadContext{size, prepared, updated, userData, {}};
}

gboolean LoadIncrement(gpointer data, const guchar* buffer, guint size, GError**) {
    auto& context = *static_cast<LoadContext*>(data);
    context.Bytes.insert(context.Bytes.end(), buffer, buffer + size);
    return TRUE;
}

gboolean StopLoad(gpointer data, GError** error) {
    auto* context = static_cast<LoadContext*>(data);
    GdkPixbufAnimation* animation = PlayBytes(context->Bytes, error);
    if (animation != nullptr) {
        int width = gdk_pixbuf_animation_get_width(animation);
        int height = gdk_pixbuf_animation_get_height(animation);
        // The size callback may ask for another size; a GIF is given as it is, and a size of
        // 0 means the caller wants no pixels at all.
        if (context->Size != nullptr)
            context->Size(&width, &height, context->UserData);
        if (width != 0 && height != 0) {
            GdkPixbuf* first = gdk_pixbuf_animation_get_static_image(animation);
            if (context->Prepared != nullptr)
                context->Prepared(first, animation, context->UserData);
            if (context->Updated != nullptr)
                context->Updated(first, 0, 0, gdk_pixbuf_get_width(first),
                                 gdk_pixbuf_get_height(first), context->UserData);
        }
        g_object_unref(animation);
    }
    delete context;
    return animation != nullptr;
}

GdkPixbufAnimation* LoadAnimation(FILE* file, GError** error) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    if (std::ferror(file)) {
        SetError(error, GDK_PIXBUF_ERROR_FAILED, "the GIF file could not be read");
        return nullptr;
    }
    return PlayBytes(bytes, error);
}

GdkPixbuf* Load(FILE* file, GError** error) {
    GdkPixbufAnimation* animation = LoadAnimation(file, error);
    if (animation == nullptr)
        return nullptr;
    GdkPixbuf* first = GDK_PIXBUF(g_object_ref(gdk_pixbuf_animation_get_static_image(animation)));
    g_object_unref(animation);
    return first;
}

// The options of gdk_pixbuf_save: "dither" ("none" or "floyd-steinberg", the default) and
// "colors" (2 to 256, default 256).
bool ReadSaveOptions(gchar** keys, gchar** values, gifimage::imageio::TEncodeOptions& options,
                     GError** error) {
    for (int i = 0; keys != nullptr && keys[i] != nullptr; ++i) {
        const std::string key = keys[i], value = values[i];
        if (key == "dither" && (value == "none" || value == "floyd-steinberg")) {
            options.Dither =
                value == "none" ? gifimage::ditherNone : gifimage::ditherFloydSteinberg;
        } else if (key == "colors") {
            char* end = nullptr;
            const long colors = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || colors < 2 || colors > 256) {
                SetError(error, GDK_PIXBUF_ERROR_BAD_OPTION,
                         "GIF colors must be 2 to 256, not '" + value + "'");
                return false;
            }
            options.Colors = static_cast<int>(colors);
        } else {
            SetError(error, GDK_PIXBUF_ERROR_BAD_OPTION,
                     "unknown GIF option " + key + "=" + value +
                         " (dither=none|floyd-steinberg, colors=2..256)");
            return false;
        }
    }
    return true;
}

// The pixbuf as 0xAARRGGBB words; opaque when it has no alpha.
std::vector<std::uint32_t> PixbufWords(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* bytes = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<std::uint32_t> words;
    words.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const guchar* p = bytes + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += channels)
            words.push_back((alpha ? std::uint32_t{p[3]} << 24 : 0xFF000000u) |
                            std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
    }
    return words;
}

gboolean Save(FILE* file, GdkPixbuf* pixbuf, gchar** keys, gchar** values, GError** error) {
    gifimage::imageio::TEncodeOptions options;
    if (!ReadSaveOptions(keys, values, options, error))
        return FALSE;
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_n_channels(pixbuf) < 3) {
        SetError(error, GDK_PIXBUF_ERROR_UNKNOWN_TYPE, "GIF saves 8-bit RGB or RGBA pixbufs only");
        return FALSE;
    }
    try {
        const std::vector<std::uint32_t> words = PixbufWords(pixbuf);
        gifimage::imageio::TGifEncoder encoder(options);
        const int width = gdk_pixbuf_get_width(pixbuf);
        encoder.Add({width, gdk_pixbuf_get_height(pixbuf), words.data(), width}, 0);
        const std::vector<std::uint8_t> bytes = encoder.Finish();
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            SetError(error, GDK_PIXBUF_ERROR_FAILED, "the GIF file could not be written");
            return FALSE;
        }
    } catch (const std::bad_alloc&) {
        SetError(error, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY, "not enough memory to save a GIF");
        return FALSE;
    } catch (const std::exception& failure) {
        SetError(error, GDK_PIXBUF_ERROR_FAILED, failure.what());
        return FALSE;
    }
    return TRUE;
}

gboolean IsSaveOptionSupported(const gchar* key) {
    return std::strcmp(key, "dither") == 0 || std::strcmp(key, "colors") == 0;
}

} // namespace

extern "C" {

G_MODULE_EXPORT void fill_vtable(GdkPixbufModule* module) {
    module->load = Load;
    module->load_animation = LoadAnimation;
    module->begin_load = BeginLoad;
    module->load_increment = LoadIncrement;
    module->stop_load = StopLoad;
    module->save = Save;
    module->is_save_option_supported = IsSaveOptionSupported;
}

G_MODULE_EXPORT void fill_info(GdkPixbufFormat* info) {
    static GdkPixbufModulePattern signature[] = {
        {const_cast<gchar*>("GIF8"), nullptr, 100},
        {nullptr, nullptr, 0},
    };
    static const gchar* mimeTypes[] = {"image/gif", nullptr};
    static const gchar* extensions[] = {"gif", nullptr};
    info->name = const_cast<gchar*>("gif");
    info->signature = signature;
    info->description = const_cast<gchar*>("GIF (reads and writes animations)");
    info->mime_types = const_cast<gchar**>(mimeTypes);
    info->extensions = const_cast<gchar**>(extensions);
    info->flags = GDK_PIXBUF_FORMAT_WRITABLE | GDK_PIXBUF_FORMAT_THREADSAFE;
    info->license = const_cast<gchar*>("MIT");
}

} // extern "C"
