#include "tests/app/e2e/xvfb_display.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace e2e {

namespace {

// Xvfb writes the display number it chose, and a newline, to the descriptor of -displayfd
// once it accepts connections.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    char c = 0;
    pollfd readable{fd, POLLIN, 0};
    while (poll(&readable, 1, 20000) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    if (number.empty() || c != '\n')
        throw std::runtime_error("Xvfb did not start");
    return number;
}

} // namespace

void PrintTo(WindowManager manager, std::ostream* out) {
    switch (manager) {
    case WindowManager::None:
        *out << "no window manager";
        break;
    case WindowManager::Openbox:
        *out << "openbox";
        break;
    case WindowManager::Icewm:
        *out << "icewm";
        break;
    case WindowManager::Fluxbox:
        *out << "fluxbox";
        break;
    }
}

XvfbDisplay::XvfbDisplay(WindowManager manager) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
    Server_ =
        std::make_unique<Process>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen",
                                                           "0", screen, "-nolisten", "tcp"},
                                  Environment{}, pipeFds[1]);
    close(pipeFds[1]);
    std::string number;
    try {
        number = ReadDisplayNumber(pipeFds[0]);
    } catch (...) {
        close(pipeFds[0]);
        throw;
    }
    close(pipeFds[0]);
    Env_ = {{"DISPLAY", ":" + number},
            {"XDG_RUNTIME_DIR", Folder_.Runtime()},
            {"QT_QPA_PLATFORM", "xcb"}};
    if (manager != WindowManager::None)
        StartWindowManager(manager);
}

// Each runs with a home of its own, where it keeps the settings it writes on its first start;
// icewm without its task bar, which would take the bottom of the screen.
void XvfbDisplay::StartWindowManager(WindowManager manager) {
    const std::string home = Folder_.Path() + "/home";
    std::filesystem::create_directory(home);
    const std::string ready = Folder_.Path() + "/window-manager-ready";
    std::vector<std::string> command;
    switch (manager) {
    case WindowManager::Openbox:
        command = {"openbox", "--sm-disable", "--startup", "touch '" + ready + "'"};
        break;
    case WindowManager::Icewm:
        std::filesystem::create_directory(home + "/.icewm");
        std::ofstream(home + "/.icewm/preferences") << "ShowTaskBar=0\n";
        command = {"icewm"};
        break;
    case WindowManager::Fluxbox:
        command = {"fluxbox"};
        break;
    case WindowManager::None:
        return;
    }
    Environment environment = Env_;
    environment.emplace_back("HOME", home);
    // Quiet: they warn of menus, themes and translations that they do not need.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Manager_ = std::make_unique<Process>(command, environment, -1, quiet, quiet);
    close(quiet);
    WaitUntilManaged(manager, ready);
}

// Windows mapped before a window manager manages the screen may never be managed. Openbox is
// ready once it runs its start-up command, which leaves a file behind; the others once they
// name themselves on the root window (_NET_SUPPORTING_WM_CHECK).
void XvfbDisplay::WaitUntilManaged(WindowManager manager, const std::string& readyFile) {
    const auto ready = [&] {
        if (manager == WindowManager::Openbox)
            return std::filesystem::exists(readyFile);
        const std::string said = Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, Env_).Output;
        return said.find("window id") != std::string::npos;
    };
    for (int tries = 0; tries < 200 && !ready(); ++tries)
        usleep(100000);
    if (!ready())
        throw std::runtime_error("the window manager did not start");
}

} // namespace e2e
