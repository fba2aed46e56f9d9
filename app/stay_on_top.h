#pragma once
// Keeps the calendar above other windows on an X display without a window manager, where
// nobody honours its stay-on-top state: whenever the X server reports the window covered
// (a visibility change), it raises itself again. Raising restacks only; it takes no focus.
// Menus and tooltips (windows that bypass window management) may stay above it, its own
// context menu among them. With a window manager, or off X11, this does nothing.
// Everything here runs on the main thread.

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>

class QWidget;
struct xcb_connection_t;

namespace lumette {

class TStayOnTop : public QAbstractNativeEventFilter {
public:
    // For a window that has been shown (its native window exists).
    explicit TStayOnTop(QWidget& window);
    ~TStayOnTop() override;
    TStayOnTop(const TStayOnTop&) = delete;
    TStayOnTop& operator=(const TStayOnTop&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void RequestRaise();
    void RaiseIfCovered();
    bool CoveredByAnotherWindow() const;

    QWidget& Window_;
    xcb_connection_t* Connection_ = nullptr; // null off X11
    std::uint32_t Id_ = 0;
    // Two windows that both raise themselves when covered would take turns without end; the
    // calendar raises itself at most once in this interval and catches up afterwards.
    QElapsedTimer LastRaise_;
    QTimer Deferred_;
};

} // namespace lumette
