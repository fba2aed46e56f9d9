// Lumette: the picture of the day in a small window that stays above the others.
//
// Start-up runs in this order: the choice of the window system, its connection (or the report
// that there is no display, and exit status 1), the platform layer on Qt, the
// GIF library, the embedded pictures, then Form1 (whose FormCreate loads the day's picture
// before the window is first shown); the event loop runs until the window closes, and the
// same things go down again in the opposite order: the window first, which stops the
// animation before its image goes, then the library, the hooks and the connection.

#include <QApplication>
#include <QDate>
#include <QMessageBox>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/calendar_form.h"
#include "app/form_description.h"
#include "app/picture_resources.h"
#include "app/qt_host.h"
#include "app/window_system.h"
#include "gif/platform/library_startup.h"

namespace {

void ShowExceptionMessage(const QString& message) {
    QMessageBox::critical(nullptr, QString::fromUtf8(lumette::form::kCaption), message);
}

// The arguments as Qt wants them: it keeps them, and takes its own out, for the whole run.
struct QtCommandLine {
    explicit QtCommandLine(std::vector<std::string> arguments) : Strings(std::move(arguments)) {
        for (std::string& argument : Strings)
            Argv.push_back(argument.data());
        Argv.push_back(nullptr);
        Argc = static_cast<int>(Strings.size());
    }
    std::vector<std::string> Strings;
    std::vector<char*> Argv;
    int Argc = 0;
};

// Qt's own event loop instead of GLib's, whose every turn (one or two a frame) takes a good
// deal longer; nothing the calendar uses needs GLib's loop. Only the QApplication made while
// this guard lives sees the setting: the programs the calendar starts (the browser) get the
// environment as it was. A choice the user made stays.
class TQtEventLoopChoice {
public:
    TQtEventLoopChoice() : Chosen_(!qEnvironmentVariableIsSet(kNoGlib)) {
        if (Chosen_)
            qputenv(kNoGlib, "1");
    }
    ~TQtEventLoopChoice() {
        if (Chosen_)
            qunsetenv(kNoGlib);
    }
    TQtEventLoopChoice(const TQtEventLoopChoice&) = delete;
    TQtEventLoopChoice& operator=(const TQtEventLoopChoice&) = delete;

private:
    static constexpr const char* kNoGlib = "QT_NO_GLIB";
    bool Chosen_;
};

int RunCalendar() {
    lumette::TForm1 form1({&QDate::currentDate, &ShowExceptionMessage});
    form1.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const lumette::TWindowSystemChoice windowSystem =
        lumette::ChooseWindowSystem({argv, argv + argc}, &std::getenv, &lumette::IsSocket);
    if (!windowSystem.NoDisplay.empty()) {
        lumette::ReportNoDisplay(windowSystem.NoDisplay);
        return 1;
    }
    QtCommandLine commandLine(windowSystem.QtArguments);
    std::unique_ptr<QApplication> application;
    {
        const lumette::TDisplayConnectionGuard guard;
        const TQtEventLoopChoice eventLoop;
        application = std::make_unique<QApplication>(commandLine.Argc, commandLine.Argv.data());
    }
    QApplication::setApplicationName(QStringLiteral("lumette"));
    lumette::TQtHost host;
    gifimage::TGIFImageLibrary library;
    lumette::RegisterPictureResources();
    return RunCalendar();
}
