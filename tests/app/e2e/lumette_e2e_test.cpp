// The real lumette program on a real X server, used as a person uses it: started on a given
// date, looked at, dragged, and worked through its menu, with every check made from outside
// the program by the standard X tools. Each check runs on a bare X server and under a window
// manager: without one the window system refuses its own move and the window follows the mouse
// itself; with one the window manager moves it, places it and keeps it above the others.
//
// LUMETTE_SCREENSHOTS=folder keeps the screenshots the tests look at, as PNG files.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "app/home_page.h"
#include "tests/app/e2e/picture_expectation.h"
#include "tests/app/e2e/process.h"
#include "tests/app/e2e/test_folder.h"
#include "tests/app/e2e/wayland_desktop.h"
#include "tests/app/e2e/x_tools.h"
#include "tests/app/e2e/xvfb_display.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

constexpr Rgb kSkyBlue{166, 202, 240};

// Polls until done() holds or the time is up; answers done().
template <class Done> bool WaitFor(Done done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

void KeepScreenshot(const Environment& display, const Geometry& area, const std::string& name) {
    const char* folder = std::getenv("LUMETTE_SCREENSHOTS");
    if (folder == nullptr)
        return;
    SaveScreenshot(display, area, std::string(folder) + "/" + name + ".png");
}

// lumette on the test's display, with its clock started at 10 o'clock on the given date (a
// running clock: a frozen one would stop Qt's timers). Only the date is faked: the monotonic
// clock that times the animation stays the system's, since waits on a faked one (condition
// variables on the steady clock) do not end when they should.
class Lumette {
public:
    Lumette(const Environment& display, const std::string& date, Environment extra = {})
        : Display_(display) {
        Environment environment = Display_;
        environment.emplace_back("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        environment.insert(environment.end(), extra.begin(), extra.end());
        // faketime names its semaphore after its process id and refuses to start, at once, where
        // one of that name is left over from a faketime that was killed; a new start gets
        // another id.
        for (int start = 0; start < 3 && (!Program_ || Program_->Wait(200ms)); ++start)
            Program_ = std::make_unique<Process>(
                std::vector<std::string>{"faketime", date + " 10:00:00", LUMETTE_BINARY},
                environment);
        const auto window = FindWindow(Display_, "^Lumette$");
        if (!window)
            throw std::runtime_error("lumette showed no window");
        Window_ = *window;
    }

    Geometry Place() const { return WindowGeometry(Display_, Window_); }
    Screenshot Shot() const { return Screenshot::Take(Display_, Place()); }
    const std::string& Window() const { return Window_; }
    Process& Program() { return *Program_; }

    // The screenshot once the window shows more than its window colour.
    Screenshot ShotOfThePicture() const {
        Screenshot shot = Shot();
        WaitFor([&] {
            shot = Shot();
            for (int y = 0; y < shot.Height(); ++y)
                for (int x = 0; x < shot.Width(); ++x)
                    if (shot.Pixel(x, y) != kSkyBlue)
                        return true;
            return false;
        });
        return shot;
    }

private:
    Environment Display_;
    std::unique_ptr<Process> Program_;
    std::string Window_;
};

struct Day {
    const char* Date;
    const char* Picture;
    bool TransparentSomewhere; // some pixels are never painted, so the window colour shows
};

void PrintTo(const Day& day, std::ostream* out) {
    *out << day.Date << " (" << day.Picture << ")";
}

const WindowManager kWindowManagers[] = {WindowManager::None, WindowManager::Openbox};

std::string NameOf(WindowManager manager) {
    return manager == WindowManager::Openbox ? "UnderOpenbox" : "Bare";
}

const Day kDays[] = {
    {"2025-11-30", "Bild32", false}, {"2025-12-01", "Bild1", true},   {"2025-12-04", "Bild8", true},
    {"2025-12-24", "Bild24", false}, {"2025-12-25", "Bild25", false},
};

class EachDay : public testing::TestWithParam<std::tuple<Day, WindowManager>> {};

TEST_P(EachDay, TheWindowFitsThePictureIsCentredStaysOnTopAndShowsIt) {
    const auto& [day, manager] = GetParam();
    const PictureExpectation picture = ExpectationFor(day.Picture);
    XvfbDisplay display(manager);
    Lumette lumette(display.Env(), day.Date);

    const Geometry place = lumette.Place();
    EXPECT_EQ(place.Width, picture.Width);
    EXPECT_EQ(place.Height, picture.Height);
    EXPECT_EQ(place.X, (XvfbDisplay::kWidth - picture.Width) / 2);
    EXPECT_EQ(place.Y, (XvfbDisplay::kHeight - picture.Height) / 2);
    EXPECT_NE(WindowStates(display.Env(), lumette.Window()).find("_NET_WM_STATE_ABOVE"),
              std::string::npos);

    const Screenshot shot = lumette.ShotOfThePicture();
    KeepScreenshot(display.Env(), place, std::string("window-") + day.Date);
    ASSERT_EQ(shot.Width(), picture.Width);
    ASSERT_EQ(shot.Height(), picture.Height);
    EXPECT_EQ(picture.NeverPaintedCount() > 0, day.TransparentSomewhere);
    int wrong = 0;
    int sky = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * picture.Width + x;
            sky += shot.Pixel(x, y) == kSkyBlue ? 1 : 0;
            if (picture.NeverPainted[at])
                wrong += shot.Pixel(x, y) == kSkyBlue ? 0 : 1;
            else if (picture.Frames == 1 && picture.FirstFrameOpaque[at])
                wrong += shot.Pixel(x, y) == picture.FirstFrameColor[at] ? 0 : 1;
        }
    EXPECT_EQ(wrong, 0) << "pixels not as the picture says";
    EXPECT_LT(sky, shot.Width() * shot.Height()) << "the picture is not shown";

    // Soon an animated picture shows another frame: no frame of these days lasts longer than
    // 840 ms (Bild8's bells at rest), a limit of two seconds leaves room for slow screenshots on
    // a busy machine.
    if (picture.Frames > 1) {
        EXPECT_TRUE(WaitFor([&] { return !(lumette.Shot() == shot); }, 2s))
            << "the animation does not play";
    }
}

INSTANTIATE_TEST_SUITE_P(Lumette, EachDay,
                         testing::Combine(testing::ValuesIn(kDays),
                                          testing::ValuesIn(kWindowManagers)),
                         [](const testing::TestParamInfo<EachDay::ParamType>& info) {
                             std::string date = std::get<0>(info.param).Date;
                             std::erase(date, '-');
                             return "On" + date + NameOf(std::get<1>(info.param));
                         });

std::string WindowManagerName(const testing::TestParamInfo<WindowManager>& info) {
    return NameOf(info.param);
}

class LumetteOnADesktop : public testing::TestWithParam<WindowManager> {};

// Right after start: a window manager's move starts from where the window system believes the
// window stands, which must be where it was centred.
TEST_P(LumetteOnADesktop, ALeftButtonDragRightAfterStartMovesTheWindowByTheDragDistance) {
    XvfbDisplay display(GetParam());
    Lumette lumette(display.Env(), "2025-12-01");
    const Geometry before = lumette.Place();
    const int x = before.X + 20, y = before.Y + 30;
    Xdotool(display.Env(), {"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"});
    for (const auto& [dx, dy] : {std::pair{10, 5}, {35, 20}, {60, 35}})
        Xdotool(display.Env(), {"mousemove", std::to_string(x + dx), std::to_string(y + dy)});
    Xdotool(display.Env(), {"mouseup", "1"});
    Geometry after;
    WaitFor([&] {
        after = lumette.Place();
        return after.X == before.X + 60 && after.Y == before.Y + 35;
    });
    EXPECT_EQ(after.X, before.X + 60);
    EXPECT_EQ(after.Y, before.Y + 35);
}

INSTANTIATE_TEST_SUITE_P(Lumette, LumetteOnADesktop, testing::ValuesIn(kWindowManagers),
                         WindowManagerName);

// A window that the user brings to the front over the calendar stays behind it.
TEST(LumetteUnderAWindowManager, StaysAboveAWindowActivatedOverIt) {
    XvfbDisplay display(WindowManager::Openbox);
    Lumette lumette(display.Env(), "2025-11-30"); // a still picture: every screenshot is the same
    const Screenshot alone = lumette.ShotOfThePicture();
    const Geometry place = lumette.Place();
    const std::string size = std::to_string(place.X + place.Width) + "x" +
                             std::to_string(place.Y + place.Height) + "+0+0";
    Process other({"xmessage", "-geometry", size, "over the calendar"}, display.Env());
    const auto otherWindow = FindWindow(display.Env(), "^xmessage$");
    ASSERT_TRUE(otherWindow);
    Xdotool(display.Env(), {"windowactivate", "--sync", *otherWindow});
    EXPECT_EQ(lumette.Shot(), alone) << "the other window covers the calendar";
    EXPECT_NE(WindowStates(display.Env(), lumette.Window()).find("_NET_WM_STATE_ABOVE"),
              std::string::npos);
}

// The rows of a menu's screenshot, inside its frame, that differ from its background, as
// runs of rows: an entry is a tall run, a separator a thin line across the menu.
struct Band {
    int Top, Bottom, Left, Right; // inclusive
};

// The colour most pixels have.
Rgb Background(const Screenshot& shot) {
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            const Rgb c = shot.Pixel(x, y);
            ++counts[static_cast<std::uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue];
        }
    const auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    return {static_cast<std::uint8_t>(most >> 16), static_cast<std::uint8_t>(most >> 8),
            static_cast<std::uint8_t>(most)};
}

std::vector<Band> Bands(const Screenshot& menu) {
    const Rgb background = Background(menu);
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = 1; y < menu.Height() - 1; ++y) {
        int left = -1, right = -1;
        for (int x = 2; x < menu.Width() - 2; ++x)
            if (menu.Pixel(x, y) != background) {
                left = left < 0 ? x : left;
                right = x;
            }
        if (left < 0) {
            inBand = false;
            continue;
        }
        if (!inBand)
            bands.push_back({y, y, left, right});
        inBand = true;
        Band& band = bands.back();
        band.Bottom = y;
        band.Left = std::min(band.Left, left);
        band.Right = std::max(band.Right, right);
    }
    return bands;
}

class MenuOfLumette : public testing::TestWithParam<WindowManager> {
protected:
    // Right-clicks the picture and answers the menu's place once it is shown.
    Geometry OpenMenu(Lumette& lumette) {
        const Geometry window = lumette.Place();
        Xdotool(display.Env(), {"mousemove", std::to_string(window.X + window.Width / 2),
                                std::to_string(window.Y + window.Height / 2), "click", "3"});
        std::string menu;
        WaitFor([&] {
            for (const std::string& w : VisibleWindowsOfClass(display.Env(), "lumette"))
                if (w != lumette.Window())
                    menu = w;
            return !menu.empty();
        });
        if (menu.empty())
            throw std::runtime_error("no menu opened");
        return WindowGeometry(display.Env(), menu);
    }

    void Choose(const Geometry& menu, const Band& entry) {
        Xdotool(display.Env(),
                {"mousemove", std::to_string(menu.X + menu.Width / 2),
                 std::to_string(menu.Y + (entry.Top + entry.Bottom) / 2), "click", "1"});
    }

    XvfbDisplay display{GetParam()};
};

TEST_P(MenuOfLumette, ARightClickShowsThreeEntriesTheWebItemOpensTheHomePageAndQuitEndsIt) {
    const std::string opened = display.Folder() + "/opened-urls";
    const std::string browser = display.Folder() + "/browser";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened << "'\n";
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    Lumette lumette(display.Env(), "2025-12-24", {{"BROWSER", browser}});

    const Geometry menu = OpenMenu(lumette);
    const Screenshot shot = Screenshot::Take(display.Env(), menu);
    const Geometry window = lumette.Place();
    KeepScreenshot(display.Env(),
                   {window.X, window.Y, menu.X + menu.Width - window.X,
                    std::max(window.Y + window.Height, menu.Y + menu.Height) - window.Y},
                   "menu");
    const std::vector<Band> bands = Bands(shot);
    ASSERT_EQ(bands.size(), 3u) << "two entries and a separator";
    // Picture and caption in each entry; one thin line across the menu between them.
    for (const Band& entry : {bands[0], bands[2]}) {
        EXPECT_GE(entry.Bottom - entry.Top, 9);
        EXPECT_GT(entry.Right - entry.Left, 40);
    }
    EXPECT_LE(bands[1].Bottom - bands[1].Top, 2);
    EXPECT_GE(bands[1].Right - bands[1].Left, menu.Width * 8 / 10);

    Choose(menu, bands[2]);
    std::string urls;
    WaitFor([&] {
        std::ostringstream text;
        text << std::ifstream(opened).rdbuf();
        urls = text.str();
        return !urls.empty();
    });
    EXPECT_EQ(urls, std::string(lumette::kHomePageUrl) + "\n");
    EXPECT_FALSE(lumette.Program().Wait(0ms)) << "the web item ended the program";

    Choose(OpenMenu(lumette), bands[0]);
    EXPECT_EQ(lumette.Program().Wait(10s), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Lumette, MenuOfLumette, testing::ValuesIn(kWindowManagers),
                         WindowManagerName);

// Instead of Qt's abort: where nothing serves the display the environment names, or none is
// named, one line on standard error and exit status 1.
TEST(LumetteWithoutADisplay, SaysSoInOneLineAndEndsWithStatus1) {
    const TestFolder folder;
    const std::string errors = folder.Path() + "/stderr";
    const std::pair<const char*, Environment> cases[] = {
        {"none named", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}},
        {"an X display nobody serves", {{"DISPLAY", ":65431"}, {"WAYLAND_DISPLAY", ""}}},
        {"a Wayland display nobody serves",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "lumette-e2e-none"}}},
    };
    for (const auto& [name, display] : cases) {
        SCOPED_TRACE(name);
        Environment environment{{"QT_QPA_PLATFORM", ""}, {"XDG_RUNTIME_DIR", folder.Runtime()}};
        environment.insert(environment.end(), display.begin(), display.end());
        const int errorFd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(errorFd, 0);
        Process lumette({LUMETTE_BINARY}, environment, -1, -1, errorFd);
        close(errorFd);
        EXPECT_EQ(lumette.Wait(20s), std::optional<int>(1));
        std::ostringstream text;
        text << std::ifstream(errors).rdbuf();
        const std::string said = text.str();
        EXPECT_EQ(said.rfind("lumette: no display: ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// On a Wayland desktop with XWayland the calendar runs on the desktop's X server, where it
// places itself (Qt's Wayland platform, which the session type alone would choose, cannot):
// so it is an X window there, centred. The compositor keeps no window above the others.
TEST(LumetteOnWayland, RunsThroughXWaylandAndOpensCentred) {
    const WaylandDesktop desktop;
    Lumette lumette(desktop.Env(), "2025-12-01");
    const Geometry place = lumette.Place();
    EXPECT_EQ(place.X, (WaylandDesktop::kWidth - place.Width) / 2);
    EXPECT_EQ(place.Y, (WaylandDesktop::kHeight - place.Height) / 2);
}

} // namespace
