// The gdk-pixbuf loader through gdk-pixbuf itself, which finds it in the build's loaders cache
// (GDK_PIXBUF_MODULE_FILE): animations show what the library's command shows, with its waits,
// pixbufs are saved as GIF files giflib reads, and the desktop's thumbnailer reads through it.

#include <cstdlib>
#include <filesystem>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "tests/app/e2e/process.h"
#include "tests/imageformats/shown_pictures.h"
#include "tests/support/corpus.h"
#include "tests/support/giflib_oracle.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// Owns one reference of a GObject.
template <typename T> struct Unref {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T> using Ref = std::unique_ptr<T, Unref<T>>;

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

std::vector<std::uint8_t> OverBackground(GdkPixbuf* pixbuf) {
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guchar* bytes = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y)
        for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x) {
            const guchar* p = bytes + y * gdk_pixbuf_get_rowstride(pixbuf) + x * channels;
            const std::uint32_t a = alpha ? p[3] : 0xFF;
            imageformats_test::AppendOverBackground(rgb, a << 24 | p[0] << 16 | p[1] << 8 | p[2]);
        }
    return rgb;
}

// The file given to an incremental loader in pieces, as a viewer reading from a slow source
// does; the animation, or null with the loader's message.
Ref<GdkPixbufAnimation> LoadInPieces(const std::vector<std::uint8_t>& bytes, std::string& message) {
    Ref<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("gif", nullptr));
    GError* error = nullptr;
    bool written = true;
    for (std::size_t at = 0; at < bytes.size() && written; at += 1000)
        written = gdk_pixbuf_loader_write(loader.get(), bytes.data() + at,
                                          std::min<std::size_t>(1000, bytes.size() - at), &error);
    const bool closed = gdk_pixbuf_loader_close(loader.get(), written ? &error : nullptr);
    if (error != nullptr) {
        message = error->message;
        g_error_free(error);
    }
    GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader.get());
    if (!written || !closed || animation == nullptr)
        return nullptr;
    return Ref<GdkPixbufAnimation>(GDK_PIXBUF_ANIMATION(g_object_ref(animation)));
}

constexpr int kLongestSynchronousWait = 12000;

G_GNUC_BEGIN_IGNORE_DEPRECATIONS

// Steps an iterator through the pictures by their waits and compares each.
void ExpectPictures(GdkPixbufAnimation* animation, const imageformats_test::ShownPictures& shown) {
    GTimeVal now{0, 0};
    Ref<GdkPixbufAnimationIter> iter(gdk_pixbuf_animation_get_iter(animation, &now));
    for (std::size_t i = 0; i < shown.Rgb.size(); ++i) {
        EXPECT_TRUE(OverBackground(gdk_pixbuf_animation_iter_get_pixbuf(iter.get())) ==
                    shown.Rgb[i])
            << "picture " << i;
        if (shown.Rgb.size() > 1 && shown.DelayMs[i] < kLongestSynchronousWait) {
            EXPECT_EQ(gdk_pixbuf_animation_iter_get_delay_time(iter.get()), shown.DelayMs[i])
                << "picture " << i;
        }
        g_time_val_add(&now, static_cast<glong>(shown.DelayMs[i]) * 1000);
        gdk_pixbuf_animation_iter_advance(iter.get(), &now);
    }
}

G_GNUC_END_IGNORE_DEPRECATIONS

// gdk-pixbuf's own GIF loader reads only: the one format named gif is ours, and writable.
TEST(PixbufLoader, TheLoaderInUseIsOursAndWritable) {
    GSList* formats = gdk_pixbuf_get_formats();
    int gif = 0;
    for (GSList* item = formats; item != nullptr; item = item->next) {
        auto* format = static_cast<GdkPixbufFormat*>(item->data);
        gchar* name = gdk_pixbuf_format_get_name(format);
        if (std::string(name) == "gif") {
            ++gif;
            EXPECT_TRUE(gdk_pixbuf_format_is_writable(format));
        }
        g_free(name);
    }
    g_slist_free(formats);
    EXPECT_EQ(gif, 1);
}

TEST(PixbufLoader, EveryFileAnimatesAsTheCommandShowsIt) {
    for (const std::string& file : imageformats_test::EveryTestFile()) {
        SCOPED_TRACE(file);
        const imageformats_test::ShownPictures shown = imageformats_test::ShownByCommand(file);
        std::string message;
        const Ref<GdkPixbufAnimation> animation = LoadInPieces(ReadFileBytes(file), message);
        GError* error = nullptr;
        const Ref<GdkPixbuf> still(gdk_pixbuf_new_from_file(file.c_str(), &error));
        std::unique_ptr<GError, ErrorFree> failed(error);
        if (!shown.Played || shown.Rgb.empty()) {
            EXPECT_EQ(animation, nullptr);
            EXPECT_EQ(still, nullptr);
            EXPECT_FALSE(message.empty());
            continue;
        }
        ASSERT_NE(animation, nullptr) << message;
        EXPECT_EQ(gdk_pixbuf_animation_get_width(animation.get()), shown.Width);
        EXPECT_EQ(gdk_pixbuf_animation_is_static_image(animation.get()), shown.Rgb.size() == 1);
        ExpectPictures(animation.get(), shown);
        ASSERT_NE(still, nullptr);
        EXPECT_TRUE(OverBackground(still.get()) == shown.Rgb[0]);
    }
}

TEST(PixbufLoader, FilesItCannotShowGiveAnError) {
    for (const std::vector<std::uint8_t>& file : imageformats_test::UnshowableFiles()) {
        std::string message;
        EXPECT_EQ(LoadInPieces(file, message), nullptr);
        EXPECT_FALSE(message.empty());
    }
}

// 16 x 4: eight opaque colours in the top rows, see-through below.
Ref<GdkPixbuf> EightColors() {
    Ref<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 16, 4));
    const std::uint32_t colors[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                    0x0000FF, 0xFFFF00, 0x00FFFF, 0x804020};
    guchar* bytes = gdk_pixbuf_get_pixels(pixbuf.get());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            guchar* p = bytes + y * gdk_pixbuf_get_rowstride(pixbuf.get()) + 4 * x;
            const std::uint32_t c = colors[x % 8];
            p[0] = c >> 16, p[1] = (c >> 8) & 0xFF, p[2] = c & 0xFF, p[3] = y < 2 ? 255 : 40;
        }
    return pixbuf;
}

TEST(PixbufLoader, SavedPixbufsAreGifFilesGiflibReads) {
    const fs::path path = fs::temp_directory_path() / "pixbuf-loader-still.gif";
    const Ref<GdkPixbuf> picture = EightColors();
    for (const bool alpha : {true, false}) {
        SCOPED_TRACE(alpha);
        const Ref<GdkPixbuf> pixbuf(alpha ? GDK_PIXBUF(g_object_ref(picture.get()))
                                          : gdk_pixbuf_new_subpixbuf(picture.get(), 0, 0, 16, 2));
        GError* error = nullptr;
        ASSERT_TRUE(gdk_pixbuf_save(pixbuf.get(), path.c_str(), "gif", &error, "colors", "16",
                                    "dither", "none", nullptr));
        const OracleImage gif = DecodeWithGiflib(ReadFileBytes(path.string()));
        ASSERT_TRUE(gif.Complete);
        ASSERT_EQ(gif.Frames.size(), 1u);
        const OracleFrame& frame = gif.Frames[0];
        EXPECT_LE(frame.Colors.size(), 16u * 3);
        const guchar* bytes = gdk_pixbuf_read_pixels(pixbuf.get());
        for (int y = 0; y < gdk_pixbuf_get_height(pixbuf.get()); ++y)
            for (int x = 0; x < 16; ++x) {
                const int index = frame.Pixels.at(static_cast<std::size_t>(y * 16 + x));
                const guchar* p = bytes + y * gdk_pixbuf_get_rowstride(pixbuf.get()) + 4 * x;
                if (p[3] < 128) {
                    EXPECT_EQ(index, frame.TransparentIndex);
                    continue;
                }
                const std::vector<std::uint8_t> got(frame.Colors.begin() + 3 * index,
                                                    frame.Colors.begin() + 3 * index + 3);
                ASSERT_EQ(got, (std::vector<std::uint8_t>{p[0], p[1], p[2]})) << x << ", " << y;
            }
    }
    fs::remove(path);
}

TEST(PixbufLoader, BadSaveOptionsAreRefusedWithAReason) {
    const fs::path path = fs::temp_directory_path() / "pixbuf-loader-refused.gif";
    const char* const cases[][2] = {{"colors", "1"},
                                    {"colors", "257"},
                                    {"colors", "many"},
                                    {"dither", "sometimes"},
                                    {"quality", "90"}};
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(std::string(key) + "=" + value);
        GError* error = nullptr;
        EXPECT_FALSE(
            gdk_pixbuf_save(EightColors().get(), path.c_str(), "gif", &error, key, value, nullptr));
        ASSERT_NE(error, nullptr);
        EXPECT_NE(std::string(error->message).find(key), std::string::npos) << error->message;
        g_error_free(error);
    }
    fs::remove(path);
}

TEST(PixbufLoader, TheThumbnailerReadsThroughIt) {
#ifdef GIFIMAGE_SANITIZED
    GTEST_SKIP() << "a program built without the sanitizers cannot load a module built with them";
#endif
    const fs::path thumbnail = fs::temp_directory_path() / "pixbuf-loader-thumbnail.png";
    fs::remove(thumbnail);
    const auto result =
        e2e::Run({"gdk-pixbuf-thumbnailer", "-s", "32",
                  std::string(GIFIMAGE_PICTURES_DIR) + "/Bild24.gif", thumbnail.string()},
                 {});
    ASSERT_EQ(result.ExitCode, 0);
    const Ref<GdkPixbuf> small(gdk_pixbuf_new_from_file(thumbnail.c_str(), nullptr));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(std::max(gdk_pixbuf_get_width(small.get()), gdk_pixbuf_get_height(small.get())), 32);
    fs::remove(thumbnail);
}

} // namespace

// gdk-pixbuf reads the cache named here at its first use: it lists the build's loader alone.
int main(int argc, char* argv[]) {
    setenv("GDK_PIXBUF_MODULE_FILE", GIFIMAGE_PIXBUF_CACHE, 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
