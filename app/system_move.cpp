#include "app/system_move.h"

#include "app/x11_connection.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <xcb/xcb.h>

namespace lumette {

namespace {

// The actions of the message.
constexpr std::uint32_t kMove = 8;
constexpr std::uint32_t kCancel = 11;
constexpr std::uint32_t kLeftButton = 1;
constexpr std::uint32_t kFromAnApplication = 1;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The window manager lists what it offers in _NET_SUPPORTED on the root window.
bool Offered(xcb_connection_t* connection, xcb_atom_t moveResize) {
    const auto supported = Owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, RootOf(connection), Atom(connection, "_NET_SUPPORTED"),
                         XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, moveResize) != atoms + count;
}

// Qt's desktop coordinates are the X server's divided by the scale factor, each screen about
// its own top left corner.
QPoint NativePosition(const QWidget& window, QPoint position) {
    const QScreen* screen = window.screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const qreal factor = window.devicePixelRatioF();
    const QPoint offset = position - origin;
    return origin + QPoint(static_cast<int>(std::lround(offset.x() * factor)),
                           static_cast<int>(std::lround(offset.y() * factor)));
}

void SendMoveResize(xcb_connection_t* connection, xcb_atom_t moveResize, const QWidget& window,
                    QPoint nativeAt, std::uint32_t action) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = moveResize;
    message.data.data32[0] = static_cast<std::uint32_t>(nativeAt.x());
    message.data.data32[1] = static_cast<std::uint32_t>(nativeAt.y());
    message.data.data32[2] = action;
    message.data.data32[3] = kLeftButton;
    message.data.data32[4] = kFromAnApplication;
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

bool StartSystemMove(QWidget& window, QPoint press) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.windowHandle())
        return false;
    const xcb_atom_t moveResize = Atom(connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE || !Offered(connection, moveResize))
        return false;
    // The press gave the window the pointer; the window manager must be able to take it.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    SendMoveResize(connection, moveResize, window, NativePosition(window, press), kMove);
    return true;
}

void CancelSystemMove(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    SendMoveResize(connection, Atom(connection, "_NET_WM_MOVERESIZE"), window, {}, kCancel);
}

} // namespace lumette
