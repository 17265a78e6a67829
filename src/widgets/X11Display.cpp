/*
 * Gives access to the toolkit's X11 connection and turns names into atoms, waiting for the server
 * at each lookup.
 */
#include "widgets/X11Display.h"

#include <QGuiApplication>

#include <cstring>

namespace X11Display {

xcb_connection_t *programConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The 0 lets the server create a name it does not know yet, so none means a failed request.
    const auto reply =
        owned(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name),
                                    nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace X11Display
