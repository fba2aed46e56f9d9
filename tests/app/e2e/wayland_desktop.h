#pragma once
// A private Wayland desktop for one test: Debian's weston without a screen (its headless
// backend) and with XWayland, the desktop's X server, which it starts once the first X program
// connects. It goes when the object goes.

#include <memory>
#include <string>

#include "tests/app/e2e/process.h"
#include "tests/app/e2e/test_folder.h"

namespace e2e {

class WaylandDesktop {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    // Raises std::runtime_error when the compositor does not come up.
    WaylandDesktop();

    // A Wayland session's variables: WAYLAND_DISPLAY, DISPLAY (XWayland), XDG_RUNTIME_DIR,
    // XDG_SESSION_TYPE; no platform chosen for Qt.
    const Environment& Env() const { return Env_; }

private:
    // Members go in the opposite order: the compositor, then the folder.
    TestFolder Folder_;
    std::unique_ptr<Process> Compositor_;
    Environment Env_;
};

} // namespace e2e
