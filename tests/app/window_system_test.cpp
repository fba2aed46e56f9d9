// Which window system lumette asks Qt for, from its arguments and the environment of a session.

#include <gtest/gtest.h>
#include <map>
#include <set>

#include "app/window_system.h"

namespace {

using lumette::ChooseWindowSystem;

struct Session {
    const char* Name;
    std::map<std::string, std::string> Environment;
    std::vector<std::string> Arguments;
    std::vector<std::string> QtArguments; // expected
    bool NoDisplay;                       // expected
    std::set<std::string> Sockets = {};   // the sockets that are there
};

const Session kSessions[] = {
    {"X11", {{"DISPLAY", ":0"}}, {"lumette"}, {"lumette", "-platform", "xcb"}, false},
    // XWayland: the X platform, whatever the session type says.
    {"WaylandWithXWayland",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}},
     {"lumette"},
     {"lumette", "-platform", "xcb"},
     false},
    {"PureWayland",
     {{"WAYLAND_DISPLAY", "wayland-0"},
      {"XDG_SESSION_TYPE", "wayland"},
      {"XDG_RUNTIME_DIR", "/run/user/1000"}},
     {"lumette"},
     {"lumette", "-platform", "wayland"},
     false,
     {"/run/user/1000/wayland-0"}},
    {"WaylandSocketAsAPath",
     {{"WAYLAND_DISPLAY", "/tmp/w"}},
     {"lumette"},
     {"lumette", "-platform", "wayland"},
     false,
     {"/tmp/w"}},
    {"WaylandConnectionInherited",
     {{"WAYLAND_DISPLAY", "wayland-0"}, {"WAYLAND_SOCKET", "5"}},
     {"lumette"},
     {"lumette", "-platform", "wayland"},
     false},
    // Where no compositor can be reached, the program says so itself before Qt starts.
    {"WaylandSocketMissing",
     {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
     {"lumette"},
     {"lumette", "-platform", "wayland"},
     true,
     {"/run/user/1000/wayland-0"}},
    {"WaylandWithoutRuntimeFolder",
     {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "relative"}},
     {"lumette"},
     {"lumette", "-platform", "wayland"},
     true,
     {"relative/wayland-0"}},
    // The user's choice stands, and what it reaches is Qt's to find out.
    {"PlatformVariable",
     {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
     {"lumette"},
     {"lumette"},
     false},
    {"PlatformArgument",
     {},
     {"lumette", "-platform", "vnc"},
     {"lumette", "-platform", "vnc"},
     false},
    {"PlatformArgumentWithTwoDashes",
     {{"DISPLAY", ":0"}},
     {"lumette", "--platform", "offscreen"},
     {"lumette", "--platform", "offscreen"},
     false},
    // Set but empty is not set.
    {"EmptyVariables",
     {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}},
     {"lumette"},
     {"lumette"},
     true},
    {"NoDisplayAtAll", {}, {"lumette", "-style", "fusion"}, {"lumette", "-style", "fusion"}, true},
};

void PrintTo(const Session& session, std::ostream* out) {
    *out << session.Name;
}

class WindowSystem : public testing::TestWithParam<Session> {};

TEST_P(WindowSystem, IsX11WhereverThereIsAnXDisplayAndNoneWithoutAnyDisplay) {
    const Session& session = GetParam();
    const auto choice = ChooseWindowSystem(
        session.Arguments,
        [&](const char* name) {
            const auto it = session.Environment.find(name);
            return it == session.Environment.end() ? nullptr : it->second.c_str();
        },
        [&](const std::string& path) { return session.Sockets.count(path) > 0; });
    EXPECT_EQ(choice.QtArguments, session.QtArguments);
    EXPECT_EQ(!choice.NoDisplay.empty(), session.NoDisplay) << choice.NoDisplay;
}

INSTANTIATE_TEST_SUITE_P(Sessions, WindowSystem, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<Session>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
