#pragma once
// The window system lumette runs on, chosen before Qt starts. It is X11 wherever an X display is
// there, on a Wayland desktop too (through its X server, XWayland): only there may a window keep
// itself above the others and place itself, both of which Wayland leaves to the compositor.
// Without any display Qt would abort; the program says so in one line and ends instead.

#include <functional>
#include <string>
#include <vector>

namespace lumette {

// The value of an environment variable, or null where it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;
// Whether a path names a socket that a server listens on, or may.
using SocketProbe = std::function<bool(const std::string& path)>;

struct TWindowSystemChoice {
    // The program's arguments as Qt gets them: with "-platform xcb" after the program's name
    // where X11 is chosen; as they are where the user chose a platform or only Wayland is there.
    std::vector<std::string> QtArguments;
    // Why there is no display to run on; empty where there is one.
    std::string NoDisplay;
};

// Wayland alone is chosen only where its socket is there: the Wayland client library would
// otherwise print its own complaint before Qt's failure.
TWindowSystemChoice ChooseWindowSystem(const std::vector<std::string>& arguments,
                                       const EnvironmentLookup& environment,
                                       const SocketProbe& isSocket);

// The probe on the file system.
bool IsSocket(const std::string& path);

// Holds Qt's messages while the QApplication comes up. Should Qt fail to reach the display
// (it reports that as fatal and aborts), the first message becomes the one line
// "lumette: no display: ..." on standard error and the program ends with status 1; otherwise
// the messages go on to the handler that was installed before, once this guard goes.
class TDisplayConnectionGuard {
public:
    TDisplayConnectionGuard();
    ~TDisplayConnectionGuard();
    TDisplayConnectionGuard(const TDisplayConnectionGuard&) = delete;
    TDisplayConnectionGuard& operator=(const TDisplayConnectionGuard&) = delete;
};

// Writes "lumette: no display: <reason>" to standard error.
void ReportNoDisplay(const std::string& reason);

} // namespace lumette
