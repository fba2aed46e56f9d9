#pragma once
// A private X server for one test: Xvfb on a display number it picks itself among the free
// ones, with a runtime folder of its own for the programs that run on it, and a window manager
// on it if asked for. They go when the object goes.

#include <memory>
#include <ostream>
#include <string>

#include "tests/app/e2e/process.h"
#include "tests/app/e2e/test_folder.h"

namespace e2e {

// Debian's openbox, icewm and fluxbox stand for the window managers of real desktops: they move
// windows on the program's request, keep windows above others and decorate only those that
// want it, each with its own timing of a move.
enum class WindowManager { None, Openbox, Icewm, Fluxbox };

// How test reports name it.
void PrintTo(WindowManager manager, std::ostream* out);

class XvfbDisplay {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    // Raises std::runtime_error when the server or the window manager does not come up.
    explicit XvfbDisplay(WindowManager manager = WindowManager::None);
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // DISPLAY, XDG_RUNTIME_DIR (mode 0700) and the X platform for Qt.
    const Environment& Env() const { return Env_; }
    // A folder that lives as long as the display, for the test's own files.
    const std::string& Folder() const { return Folder_.Path(); }

private:
    void StartWindowManager(WindowManager manager);
    void WaitUntilManaged(WindowManager manager, const std::string& readyFile);

    // Members go in the opposite order: the window manager, the server, the folder.
    TestFolder Folder_;
    std::unique_ptr<Process> Server_;
    Environment Env_;
    std::unique_ptr<Process> Manager_;
};

} // namespace e2e
