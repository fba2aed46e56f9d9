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

XvfbDisplay::XvfbDisplay(WindowManager manager) {
    char folder[] = "/tmp/lumette-e2e-XXXXXX"; // mkdtemp makes it with mode 0700
    if (!mkdtemp(folder))
        throw std::runtime_error("cannot make a temporary folder");
    Folder_ = folder;
    std::filesystem::create_directory(Folder_ + "/runtime");
    std::filesystem::permissions(Folder_ + "/runtime", std::filesystem::perms::owner_all);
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
        Server_.reset();
        std::filesystem::remove_all(Folder_);
        throw;
    }
    close(pipeFds[0]);
    Env_ = {{"DISPLAY", ":" + number},
            {"XDG_RUNTIME_DIR", Folder_ + "/runtime"},
            {"QT_QPA_PLATFORM", "xcb"}};
    if (manager == WindowManager::Openbox)
        StartWindowManager();
}

// Openbox runs its start-up command once it manages the screen; windows mapped before then may
// never be managed. The command leaves a file behind.
void XvfbDisplay::StartWindowManager() {
    const std::string ready = Folder_ + "/window-manager-ready";
    // Quiet: it warns of a Debian menu file that it does not need.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Manager_ = std::make_unique<Process>(
        std::vector<std::string>{"openbox", "--sm-disable", "--startup", "touch '" + ready + "'"},
        Env_, -1, quiet, quiet);
    close(quiet);
    for (int tries = 0; tries < 200 && !std::filesystem::exists(ready); ++tries)
        usleep(100000);
    if (!std::filesystem::exists(ready)) {
        // The members go as the constructor fails, the manager before the server.
        std::filesystem::remove_all(Folder_);
        throw std::runtime_error("openbox did not start");
    }
}

XvfbDisplay::~XvfbDisplay() {
    Manager_.reset();
    Server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Folder_, ignored);
}

} // namespace e2e
