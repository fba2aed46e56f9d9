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

const WindowManager kWindowManagers[] = {WindowManager::None, WindowManager::Openbox,
                                         WindowManager::Icewm, WindowManager::Fluxbox};

std::string NameOf(WindowManager manager) {
    switch (manager) {
    case WindowManager::Openbox:
        return "UnderOpenbox";
    case WindowManager::Icewm:
        return "UnderIcewm";
    case WindowManager::Fluxbox:
        return "UnderFluxbox";
    case WindowManager::None:
        break;
    }
    return "Bare";
}

std::string Text(int number) {
    return std::to_string(number);
}

// Right-clicks the picture and answers the menu's place once it is shown; throws where no menu
// opens. On a busy machine a window manager now and then loses a click that comes while it is
// still busy with the menu before (or with mapping the window), so a click that opens nothing in
// a few seconds is given again, up to three times.
Geometry OpenMenu(const Environment& display, const Lumette& lumette) {
    const Geometry window = lumette.Place();
    std::string menu;
    for (int attempt = 0; attempt < 3 && menu.empty(); ++attempt) {
        Xdotool(display, {"mousemove", Text(window.X + window.Width / 2),
                          Text(window.Y + window.Height / 2), "click", "3"});
        WaitFor(
            [&] {
                for (const std::string& w : VisibleWindowsOfClass(display, "lumette"))
                    if (w != lumette.Window())
                        menu = w;
                return !menu.empty();
            },
            4s);
    }
    if (menu.empty())
        throw std::runtime_error("no menu opened");
    return WindowGeometry(display, menu);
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
    // 480 ms (Bild24's), a limit of two seconds leaves room for slow screenshots on a busy
    // machine.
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

struct DragCase {
    const char* What;
    std::vector<std::pair<int, int>> Path; // the pointer's way from the press, the last the drop
    const char* Pause;                     // between two motions, in seconds for xdotool
};

// A window manager's move starts from where the window system believes the window stands (which
// right after start must be where it was centred) and from where the pointer is when the move
// is asked for; the window must move by exactly the drag either way, quick or slow.
TEST_P(LumetteOnADesktop, ALeftButtonDragMovesTheWindowByExactlyTheDrag) {
    const DragCase cases[] = {
        {"right after start", {{10, 5}, {35, 20}, {60, 35}}, "0.05"},
        {"slow",
         {{3, 1}, {6, 3}, {12, 6}, {20, 10}, {30, 16}, {42, 22}, {55, 30}, {70, 38}},
         "0.15"},
    };
    XvfbDisplay display(GetParam());
    for (const DragCase& drag : cases) {
        SCOPED_TRACE(drag.What);
        Lumette lumette(display.Env(), "2025-12-01");
        const Geometry before = lumette.Place();
        const int x = before.X + 20, y = before.Y + 30;
        std::vector<std::string> gesture{"mousemove", Text(x), Text(y), "mousedown", "1"};
        for (const auto& [dx, dy] : drag.Path)
            gesture.insert(gesture.end(),
                           {"sleep", drag.Pause, "mousemove", Text(x + dx), Text(y + dy)});
        gesture.insert(gesture.end(), {"sleep", drag.Pause, "mouseup", "1"});
        Xdotool(display.Env(), gesture);
        const auto [dx, dy] = drag.Path.back();
        Geometry after;
        WaitFor([&] {
            after = lumette.Place();
            return after.X == before.X + dx && after.Y == before.Y + dy;
        });
        EXPECT_EQ(after.X, before.X + dx);
        EXPECT_EQ(after.Y, before.Y + dy);
    }
}

// A click whose release comes with its press (a tap on a touchpad) is no drag: the window must
// not follow the pointer afterwards, and the next click must reach the window.
TEST_P(LumetteOnADesktop, AClickMovesNothingAndTheWindowTakesTheNextClick) {
    XvfbDisplay display(GetParam());
    Lumette lumette(display.Env(), "2025-12-01");
    const Geometry before = lumette.Place();
    Xdotool(display.Env(), {"mousemove", Text(before.X + 20), Text(before.Y + 30), "click", "1"});
    Xdotool(display.Env(), {"mousemove", Text(before.X + 70), Text(before.Y + 80), "sleep", "0.2",
                            "mousemove", Text(before.X + 300), Text(before.Y + 200)});
    EXPECT_FALSE(WaitFor([&] { return !(lumette.Place() == before); }, 1s))
        << "the window follows the pointer";
    EXPECT_NO_THROW(OpenMenu(display.Env(), lumette));
    EXPECT_EQ(lumette.Place(), before);
}

// A window that comes up over the calendar, or is brought to the front over it, stays behind
// it: the window manager keeps it above, and without one the calendar raises itself again.
TEST_P(LumetteOnADesktop, StaysAboveAWindowBroughtOverIt) {
    XvfbDisplay display(GetParam());
    Lumette lumette(display.Env(), "2025-11-30"); // a still picture: every screenshot is the same
    const Screenshot alone = lumette.ShotOfThePicture();
    const Geometry place = lumette.Place();
    const std::string size =
        Text(place.X + place.Width) + "x" + Text(place.Y + place.Height) + "+0+0";
    Process other({"xmessage", "-geometry", size, "over the calendar"}, display.Env());
    const auto otherWindow = FindWindow(display.Env(), "^xmessage$");
    ASSERT_TRUE(otherWindow);
    const char* front = GetParam() == WindowManager::None ? "windowraise" : "windowactivate";
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "mapped over it" : "brought to the front");
        if (time == 1)
            Xdotool(display.Env(), {front, *otherWindow});
        EXPECT_TRUE(WaitFor([&] { return lumette.Shot() == alone; }))
            << "the other window covers the calendar";
    }
    EXPECT_NE(WindowStates(display.Env(), lumette.Window()).find("_NET_WM_STATE_ABOVE"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lumette, LumetteOnADesktop, testing::ValuesIn(kWindowManagers),
                         WindowManagerName);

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
    Geometry OpenMenu(const Lumette& lumette) { return ::OpenMenu(display.Env(), lumette); }

    void Choose(const Geometry& menu, const Band& entry) {
        Xdotool(display.Env(),
                {"mousemove", std::to_string(menu.X + menu.Width / 2),
                 std::to_string(menu.Y + (entry.Top + entry.Bottom) / 2), "click", "1"});
    }

    XvfbDisplay display{GetParam()};
};

// The desktop opens web addresses with the user's chosen handler before it looks at BROWSER: a
// browser installed on the machine would take the test's address. The test's own home names a
// handler of its own, which writes down what it was given.
Environment WithBrowser(const std::string& folder, const std::string& browser) {
    const std::string config = folder + "/config";
    const std::string applications = folder + "/data/applications";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(applications);
    std::ofstream(applications + "/lumette-e2e-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << browser
        << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
    std::ofstream(config + "/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=lumette-e2e-browser.desktop\n"
        << "x-scheme-handler/https=lumette-e2e-browser.desktop\n";
    return {{"BROWSER", browser}, {"XDG_CONFIG_HOME", config}, {"XDG_DATA_HOME", folder + "/data"}};
}

TEST_P(MenuOfLumette, ARightClickShowsThreeEntriesTheWebItemOpensTheHomePageAndQuitEndsIt) {
    const std::string opened = display.Folder() + "/opened-urls";
    const std::string browser = display.Folder() + "/browser";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened << "'\n";
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    Lumette lumette(display.Env(), "2025-12-24", WithBrowser(display.Folder(), browser));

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
        {"a Wayland display without a runtime folder",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "lumette-e2e-none"}, {"XDG_RUNTIME_DIR", ""}}},
    };
    for (const auto& [name, display] : cases) {
        SCOPED_TRACE(name);
        Environment environment{{"QT_QPA_PLATFORM", ""}};
        environment.insert(environment.end(), display.begin(), display.end());
        if (std::none_of(display.begin(), display.end(),
                         [](const auto& v) { return v.first == "XDG_RUNTIME_DIR"; }))
            environment.emplace_back("XDG_RUNTIME_DIR", folder.Runtime());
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
    // The compositor's window manager may show the window at a place of its own for a moment
    // before it takes the window's own; a busy machine stretches that moment.
    Geometry place = lumette.Place();
    WaitFor([&] {
        place = lumette.Place();
        return place.X == (WaylandDesktop::kWidth - place.Width) / 2 &&
               place.Y == (WaylandDesktop::kHeight - place.Height) / 2;
    });
    EXPECT_EQ(place.X, (WaylandDesktop::kWidth - place.Width) / 2);
    EXPECT_EQ(place.Y, (WaylandDesktop::kHeight - place.Height) / 2);
}

} // namespace
