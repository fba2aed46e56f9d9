// Times the start of a desktop program from the outside, to the millisecond's tenth: runs the
// command and prints the milliseconds from just before it starts until the X server maps its
// first top-level window, then ends the command (its whole process group) and exits. Exit
// status 1 when the command ends, or the display goes, before a window is mapped.
//
//   build/bench/time_to_map COMMAND [ARGUMENT ...]

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// The root's children are the top-level windows: their maps are reported to whoever watches
// the root's substructure.
bool WatchTopLevelWindows(xcb_connection_t* connection) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection, cookie), &std::free);
    return !error;
}

pid_t Start(char** command) {
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    return child;
}

bool MapNotified(xcb_connection_t* connection) {
    bool mapped = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        mapped = mapped || (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
        std::free(event);
    }
    return mapped;
}

// Also looks after the child between the server's events: a command that ends without a
// window (a start that failed) must not keep the caller waiting for ever.
bool WaitForMap(xcb_connection_t* connection, pid_t child) {
    pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
    constexpr int kChildCheckMs = 50;
    while (!xcb_connection_has_error(connection)) {
        if (MapNotified(connection))
            return true;
        if (waitpid(child, nullptr, WNOHANG) == child)
            return false;
        poll(&server, 1, kChildCheckMs);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENT ...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) || !WatchTopLevelWindows(connection)) {
        std::fprintf(stderr, "%s: no display to watch\n", argv[0]);
        return 2;
    }
    const TClock::time_point began = TClock::now();
    const pid_t child = Start(argv + 1);
    const bool mapped = WaitForMap(connection, child);
    const double ms = std::chrono::duration<double, std::milli>(TClock::now() - began).count();
    kill(-child, SIGTERM);
    waitpid(child, nullptr, 0); // at once where the child has ended (and been reaped) already
    xcb_disconnect(connection);
    if (!mapped)
        return 1;
    std::printf("%.1f\n", ms);
    return 0;
}
