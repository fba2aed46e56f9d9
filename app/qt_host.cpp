#include "app/qt_host.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

#include "host/graphics/screen.h"
#include "host/threads/main_thread.h"
#include "host/threads/message_loop.h"
#include "host/threads/synchronize.h"

namespace lumette {

namespace {

// Runs in Qt's event loop on the main thread: the calls that painter threads are blocked on,
// then a quit request if one was posted.
void ServeMainThreadQueue() {
    host::CheckSynchronize();
    if (const auto exitCode = host::win::TakeQuitRequest())
        QCoreApplication::exit(*exitCode);
}

// Called on the thread that queued a call: Qt's queued invocation is what may cross threads.
void WakeEventLoop() {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &ServeMainThreadQueue,
                              Qt::QueuedConnection);
}

int PrimaryScreenDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

} // namespace

TQtHost::TQtHost() {
    host::SetMainThread();
    // Read once here: the hook may be asked from any thread, and Qt's screens belong to the
    // main thread.
    const int depth = PrimaryScreenDepth();
    host::gdi::SetScreenDepthHook([depth] { return depth; });
    host::SetWakeMainThreadHook(&WakeEventLoop);
}

TQtHost::~TQtHost() {
    host::SetWakeMainThreadHook({});
    host::gdi::SetScreenDepthHook({});
}

} // namespace lumette
