#pragma once
// The platform layer on Qt. The host/ layer asks its host for five things: the depth of the
// display, a way to wake the event loop when other threads have queued calls for the main
// thread, a message pump for code that waits on the main thread, someone to take a quit
// request, and the loop's timers. Here Qt's event loop is that host.

namespace lumette {

class TQtHost {
public:
    // On the main thread, after the QGuiApplication exists: this thread becomes the main thread
    // of host/, and the hooks are installed.
    TQtHost();
    // Removes the hooks. Every thread that might still queue calls must be gone by then.
    ~TQtHost();

    TQtHost(const TQtHost&) = delete;
    TQtHost& operator=(const TQtHost&) = delete;
};

} // namespace lumette
