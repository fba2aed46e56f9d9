#include "tests/app/e2e/wayland_desktop.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

constexpr const char* kSocket = "wayland-lumette";

// Weston writes "xserver listening on display :N" to its log once XWayland's socket is ready.
std::string XWaylandDisplay(const std::string& log) {
    const std::string marker = "xserver listening on display ";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ostringstream text;
        text << std::ifstream(log).rdbuf();
        const std::string written = text.str();
        const std::size_t at = written.find(marker);
        if (at != std::string::npos && written.find('\n', at) != std::string::npos) {
            std::istringstream rest(written.substr(at + marker.size()));
            std::string display;
            rest >> display;
            return display;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("weston did not start XWayland");
}

} // namespace

WaylandDesktop::WaylandDesktop() {
    const std::string log = Folder_.Path() + "/weston.log";
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const std::string size[] = {"--width=" + std::to_string(kWidth),
                                "--height=" + std::to_string(kHeight)};
    Compositor_ = std::make_unique<Process>(
        std::vector<std::string>{"weston", "--no-config", "--backend=headless-backend.so",
                                 "--xwayland", std::string("--socket=") + kSocket, size[0], size[1],
                                 "--log=" + log},
        Environment{{"XDG_RUNTIME_DIR", Folder_.Runtime()}}, -1, quiet, quiet);
    close(quiet);
    Env_ = {{"WAYLAND_DISPLAY", kSocket},
            {"DISPLAY", XWaylandDisplay(log)},
            {"XDG_RUNTIME_DIR", Folder_.Runtime()},
            {"XDG_SESSION_TYPE", "wayland"},
            {"QT_QPA_PLATFORM", ""}};
}

} // namespace e2e
