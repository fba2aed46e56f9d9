// Real image viewers show a day picture through each module, on a private X server: a Qt
// viewer through the Qt plugin and gpicview, a GTK viewer, through the gdk-pixbuf loader. The
// test looks at the window until it shows one of the pictures the library's command shows,
// pixel for pixel (the see-through ones aside). LUMETTE_SCREENSHOTS=folder keeps what it saw
// (docs/ holds those screenshots).

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

#include "tests/app/e2e/x_tools.h"
#include "tests/app/e2e/xvfb_display.h"
#include "tests/imageformats/shown_pictures.h"

namespace {

using namespace e2e;
using imageformats_test::ShownPictures;

const std::string kPicture = std::string(GIFIMAGE_PICTURES_DIR) + "/Bild24.gif";

struct ViewerCase {
    const char* Name;
    std::vector<std::string> Command;
    Environment Extra;
    const char* WindowName;
};

void PrintTo(const ViewerCase& viewer, std::ostream* out) {
    *out << viewer.Name;
}

// Whether the screenshot shows picture at (left, top): every pixel but the see-through ones.
bool ShowsAt(const Screenshot& shot, const ShownPictures& shown,
             const std::vector<std::uint8_t>& rgb, int left, int top) {
    const Rgb see = {0x2B, 0x5C, 0x8A};
    for (int y = 0; y < shown.Height; ++y)
        for (int x = 0; x < shown.Width; ++x) {
            const std::size_t at = 3 * (static_cast<std::size_t>(y) * shown.Width + x);
            const Rgb want = {rgb[at], rgb[at + 1], rgb[at + 2]};
            if (!(want == see) && !(shot.Pixel(left + x, top + y) == want))
                return false;
        }
    return true;
}

// Where in the screenshot one of the pictures shows, if any.
bool ShowsAPicture(const Screenshot& shot, const ShownPictures& shown) {
    for (const std::vector<std::uint8_t>& rgb : shown.Rgb)
        for (int top = 0; top + shown.Height <= shot.Height(); ++top)
            for (int left = 0; left + shown.Width <= shot.Width(); ++left)
                if (ShowsAt(shot, shown, rgb, left, top))
                    return true;
    return false;
}

class ViewerScreenshot : public testing::TestWithParam<ViewerCase> {};

TEST_P(ViewerScreenshot, TheViewerShowsTheDayPicture) {
    const ViewerCase& viewer = GetParam();
    const ShownPictures shown = imageformats_test::ShownByCommand(kPicture);
    ASSERT_TRUE(shown.Played);
    XvfbDisplay display;
    Environment env = display.Env();
    env.insert(env.end(), viewer.Extra.begin(), viewer.Extra.end());
    Process program(viewer.Command, env);
    const std::optional<std::string> window = FindWindow(env, viewer.WindowName);
    ASSERT_TRUE(window) << viewer.Name << " opened no window";
    // The viewer sizes and paints its window when it is ready: look again until the picture
    // shows, for a while.
    Geometry area;
    bool seen = false;
    for (int look = 0; look < 50 && !seen; ++look) {
        area = WindowGeometry(env, *window);
        seen = ShowsAPicture(Screenshot::Take(env, area), shown);
        if (!seen)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(seen) << viewer.Name << " does not show the picture";
    if (const char* folder = std::getenv("LUMETTE_SCREENSHOTS"))
        SaveScreenshot(env, area, std::string(folder) + "/viewer-" + viewer.Name + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    Modules, ViewerScreenshot,
    testing::Values(ViewerCase{"qt",
                               {QT_GIF_VIEWER, kPicture},
                               {{"QT_PLUGIN_PATH", GIFIMAGE_PLUGIN_PATH}},
                               "qt-gif-viewer"},
                    ViewerCase{"gtk",
                               {"gpicview", kPicture},
                               {{"GDK_PIXBUF_MODULE_FILE", GIFIMAGE_PIXBUF_CACHE}},
                               "Bild24"}),
    [](const testing::TestParamInfo<ViewerCase>& info) { return std::string(info.param.Name); });

} // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
