#include "tests/app/e2e/xvfb_display.h"

#include <fcntl.h>
#include <filesystem>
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
    *out << (manager == WindowManager::Openbox ? "openbox" : "no window manager");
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
    if (manager == WindowManager::Openbox)
        StartWindowManager();
}

// Openbox runs its start-up command once it manages the screen; windows mapped before then may
// never be managed. The command leaves a file behind.
void XvfbDisplay::StartWindowManager() {
    const std::string ready = Folder_.Path() + "/window-manager-ready";
    // Quiet: it warns of a Debian menu file that it does not need.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Manager_ = std::make_unique<Process>(
        std::vector<std::string>{"openbox", "--sm-disable", "--startup", "touch '" + ready + "'"},
        Env_, -1, quiet, quiet);
    close(quiet);
    for (int tries = 0; tries < 200 && !std::filesystem::exists(ready); ++tries)
        usleep(100000);
    if (!std::filesystem::exists(ready))
        throw std::runtime_error("openbox did not start");
}

} // namespace e2e
