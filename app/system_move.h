#pragma once
// The window manager's own move of a window on X11 (the _NET_WM_MOVERESIZE message of the
// desktop conventions), asked for by the calendar itself rather than through Qt: Qt names the
// pointer's place at the time of asking as the point the move starts from, but the calendar
// asks only once the pointer has moved with the button held, and the window must move by the
// whole way from the press. Everything here runs on the main thread.

#include <QPoint>

class QWidget;

namespace lumette {

// Asks the window manager to move the window with the pointer while the left button is held,
// by the pointer's way from `press` (on the desktop, in Qt's coordinates). Answers false where
// nobody offers that move (off X11, no window manager, or one without the service).
bool StartSystemMove(QWidget& window, QPoint press);

// Withdraws a move asked for whose button came up before the window manager took the pointer;
// it would otherwise wait for a release that has already gone by.
void CancelSystemMove(QWidget& window);

} // namespace lumette
