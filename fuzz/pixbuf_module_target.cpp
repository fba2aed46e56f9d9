// The loader module as gdk-pixbuf drives it, without gdk-pixbuf's own loading code around it:
// the module's vtable, filled by its entry point.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gdk-pixbuf/gdk-pixbuf-io.h>
#include <string>

#include "fuzz/module_targets.h"

extern "C" void fill_vtable(GdkPixbufModule* module);

namespace fuzzing {

namespace {

// Pictures stepped through at most: a long animation is no deeper a test.
constexpr int kSteppedPictures = 64;

const GdkPixbufModule& Module() {
    static const GdkPixbufModule module = [] {
        GdkPixbufModule filled{};
        fill_vtable(&filled);
        return filled;
    }();
    return module;
}

struct Loaded {
    GdkPixbufAnimation* Animation = nullptr;
};

void Prepared(GdkPixbuf*, GdkPixbufAnimation* animation, gpointer data) {
    static_cast<Loaded*>(data)->Animation = GDK_PIXBUF_ANIMATION(g_object_ref(animation));
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
void StepThrough(GdkPixbufAnimation* animation) {
    GTimeVal now{0, 0};
    GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &now);
    for (int i = 0; i < kSteppedPictures; ++i) {
        if (gdk_pixbuf_animation_iter_get_pixbuf(iter) == nullptr)
            std::abort();
        const int delay = gdk_pixbuf_animation_iter_get_delay_time(iter);
        if (delay < 0)
            break;
        g_time_val_add(&now, static_cast<glong>(delay) * 1000);
        gdk_pixbuf_animation_iter_advance(iter, &now);
    }
    g_object_unref(iter);
}
G_GNUC_END_IGNORE_DEPRECATIONS

// The first picture saved into memory: the module must write it or say why not.
void SaveAgain(GdkPixbuf* pixbuf) {
    char* bytes = nullptr;
    std::size_t size = 0;
    FILE* file = open_memstream(&bytes, &size);
    gchar colors[] = "colors";
    gchar sixteen[] = "16";
    gchar* keys[] = {colors, nullptr};
    gchar* values[] = {sixteen, nullptr};
    GError* error = nullptr;
    const gboolean saved = Module().save(file, pixbuf, keys, values, &error);
    std::fclose(file);
    if (!saved && error == nullptr)
        std::abort();
    if (saved && (size < 6 || std::string(bytes, 4) != "GIF8"))
        std::abort();
    g_clear_error(&error);
    std::free(bytes);
}

} // namespace

void LoadThroughPixbufModule(const std::uint8_t* data, std::size_t size) {
    const GdkPixbufModule& module = Module();
    Loaded loaded;
    GError* error = nullptr;
    gpointer context = module.begin_load(nullptr, Prepared, nullptr, &loaded, &error);
    // Pieces of a size the input's first byte chooses, as a slow source hands them over.
    const std::size_t piece = size > 0 ? 1 + data[0] % 61 : 1;
    for (std::size_t at = 0; at < size; at += piece)
        if (!module.load_increment(context, data + at,
                                   static_cast<guint>(std::min(piece, size - at)), &error))
            std::abort(); // the module takes every piece; it judges the whole at the end
    const gboolean loadedWell = module.stop_load(context, &error);
    if (loadedWell != (loaded.Animation != nullptr) || (!loadedWell && error == nullptr))
        std::abort();
    g_clear_error(&error);
    if (loaded.Animation == nullptr)
        return;
    StepThrough(loaded.Animation);
    SaveAgain(gdk_pixbuf_animation_get_static_image(loaded.Animation));
    g_object_unref(loaded.Animation);
}

} // namespace fuzzing
