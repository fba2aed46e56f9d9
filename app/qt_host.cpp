#include "app/qt_host.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

#include "app/qt_loop_timer.h"
#include "host/graphics/screen.h"
#include "host/threads/loop_timer.h"
#include "host/threads/main_thread.h"
#include "host/threads/message_loop.h"
#include "host/threads/synchronize.h"

namespace lumette {

namespace {

// How deep the main thread is inside ProcessPendingEvents: code of the layer that waits there
// (a synchronous painter between its frames) stops on a quit request, which must stay posted
// for it until it has returned to the event loop.
int PumpDepth = 0;

// Runs in Qt's event loop on the main thread: the calls that painter threads are blocked on,
// then a quit request if one was posted.
void ServeMainThreadQueue() {
    host::CheckSynchronize();
    if (PumpDepth > 0)
        return;
    if (const auto exitCode = host::win::TakeQuitRequest())
        QCoreApplication::exit(*exitCode);
}

// Called on the thread that queued a call: Qt's queued invocation is what may cross threads.
void WakeEventLoop() {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &ServeMainThreadQueue,
                              Qt::QueuedConnection);
}

// The layer's message pump (ProcessMessages) on the main thread: Qt's pending events, which
// keep the windows painted and responsive while a synchronous painter waits inside Draw, and
// the queued calls of other threads.
void ProcessPendingEvents() {
    ++PumpDepth;
    QCoreApplication::processEvents();
    host::CheckSynchronize();
    --PumpDepth;
    // The event loop takes a quit request met in here once the waiting code has returned.
    if (host::win::QuitRequested())
        WakeEventLoop();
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
    host::win::SetProcessMessagesHook(&ProcessPendingEvents);
    host::SetLoopTimerFactory(&NewQtLoopTimer);
}

TQtHost::~TQtHost() {
    host::SetLoopTimerFactory({});
    host::win::SetProcessMessagesHook({});
    host::SetWakeMainThreadHook({});
    host::gdi::SetScreenDepthHook({});
}

} // namespace lumette
