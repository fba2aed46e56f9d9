#include "app/window_system.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace lumette {

namespace {

bool IsSet(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
}

// Qt takes its platform from "-platform name" (also spelt "--platform") or QT_QPA_PLATFORM.
bool PlatformChosenByUser(const std::vector<std::string>& arguments,
                          const EnvironmentLookup& environment) {
    for (const std::string& argument : arguments)
        if (argument == "-platform" || argument == "--platform")
            return true;
    return IsSet(environment, "QT_QPA_PLATFORM");
}

std::vector<std::string> WithPlatform(std::vector<std::string> arguments, const char* platform) {
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), {"-platform", platform});
    return arguments;
}

// Where the Wayland client library looks for the compositor: WAYLAND_DISPLAY itself where it is
// a path, else that name in XDG_RUNTIME_DIR, which must then be an absolute path. An inherited
// connection (WAYLAND_SOCKET) needs no socket file. Answers why there is no display, or nothing.
std::string WaylandSocketProblem(const EnvironmentLookup& environment,
                                 const SocketProbe& isSocket) {
    if (IsSet(environment, "WAYLAND_SOCKET"))
        return {};
    const std::string name = environment("WAYLAND_DISPLAY");
    std::string path = name;
    if (name.front() != '/') {
        const char* runtime = environment("XDG_RUNTIME_DIR");
        if (runtime == nullptr || runtime[0] != '/')
            return "WAYLAND_DISPLAY is " + name + ", but XDG_RUNTIME_DIR, where it would be, " +
                   "is not set to a folder";
        path = std::string(runtime) + "/" + name;
    }
    return isSocket(path) ? std::string() : "no Wayland compositor at " + path;
}

struct HeldMessage {
    QtMsgType Type;
    std::string Category;
    QString Text;
};

std::vector<HeldMessage> Held;
QtMessageHandler Previous = nullptr;

// The platform plugin's last words name the failure ("could not connect to display :1"); the
// plugin loader then says which plugin failed, and the fatal message only advises reinstalling
// the application.
QString FailureOf(const QString& fatal) {
    for (auto it = Held.rbegin(); it != Held.rend(); ++it)
        if (it->Category != "qt.qpa.plugin")
            return it->Text;
    return Held.empty() ? fatal : Held.back().Text;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        ReportNoDisplay(FailureOf(text).trimmed().toStdString());
        std::_Exit(1); // the QApplication is half made: nothing may run its destructors
    }
    Held.push_back({type, context.category ? context.category : "", text});
}

} // namespace

TWindowSystemChoice ChooseWindowSystem(const std::vector<std::string>& arguments,
                                       const EnvironmentLookup& environment,
                                       const SocketProbe& isSocket) {
    if (PlatformChosenByUser(arguments, environment))
        return {arguments, {}};
    if (IsSet(environment, "DISPLAY"))
        return {WithPlatform(arguments, "xcb"), {}};
    if (IsSet(environment, "WAYLAND_DISPLAY"))
        return {WithPlatform(arguments, "wayland"), WaylandSocketProblem(environment, isSocket)};
    return {arguments, "neither DISPLAY nor WAYLAND_DISPLAY is set"};
}

bool IsSocket(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

TDisplayConnectionGuard::TDisplayConnectionGuard() {
    Previous = qInstallMessageHandler(&HoldMessage);
}

TDisplayConnectionGuard::~TDisplayConnectionGuard() {
    qInstallMessageHandler(Previous); // Qt's default handler where none was installed before
    for (const HeldMessage& message : Held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.c_str());
        Previous(message.Type, context, message.Text);
    }
    Held.clear();
}

void ReportNoDisplay(const std::string& reason) {
    std::fprintf(stderr, "lumette: no display: %s\n", reason.c_str());
    std::fflush(stderr);
}

} // namespace lumette
