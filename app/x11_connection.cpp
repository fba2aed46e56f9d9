#include "app/x11_connection.h"

#include <QGuiApplication>

namespace lumette {

// Every Qt application answers this interface; only the X platform has a connection.
xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && QGuiApplication::platformName() == "xcb" ? x11->connection() : nullptr;
}

} // namespace lumette
