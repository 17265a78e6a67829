#include "support/XServerSupport.h"

#include "widgets/WindowSettling.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A guard against a window manager that never frames the window; never a
// measure of speed.
constexpr int kFrameDeadlineMs = 60000;

} // namespace

QMargins frameMargins(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect frameOnScreen(const QWidget *window)
{
    return window->frameGeometry();
}

bool waitForFrame(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window, kFrameDeadlineMs))
        return false;
    // The frame is known once the window manager has reparented the window
    // and said its extents; a configure that places it follows.
    if (!QTest::qWaitFor([window] { return !frameMargins(window).isNull(); }, kFrameDeadlineMs))
        return false;
    QTest::qWait(0);
    return true;
}

namespace {

xcb_atom_t internedAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

bool waitForWindowManager()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *connection = x11->connection();
    // A window of the program that is never shown, moved without the
    // toolkit's knowing: every window manager configures a window it does
    // not manage as asked, handling requests in order, and the program
    // takes in where the window stands after what came before.
    QWindow probe;
    probe.create();
    static uint32_t barrier = 0;
    barrier = barrier % 30000 + 1;
    const uint32_t x = barrier;
    xcb_configure_window(connection, xcb_window_t(probe.winId()), XCB_CONFIG_WINDOW_X, &x);
    xcb_flush(connection);
    if (!QTest::qWaitFor([&probe, x] { return probe.geometry().x() == int(x); }, kFrameDeadlineMs))
        return false;
    // What the window manager did has reached the windows, which may wait
    // on it once more for what they saw before they keep their places.
    return QTest::qWaitFor(
        [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::none_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
                const auto *settling = window->findChild<WindowSettling *>(QString(), Qt::FindDirectChildrenOnly);
                return settling && settling->waiting();
            });
        },
        kFrameDeadlineMs);
}

void askWindowManagerToPlace(quint32 window, const QRect &client)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    // Static gravity: the place is the client area's, not the frame's. The
    // four values are given, and the request comes from a user's action.
    constexpr uint32_t kStaticGravity = 10;
    constexpr uint32_t kAllFourGiven = 0xf << 8;
    constexpr uint32_t kFromTheUser = 2 << 12;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = internedAtom(connection, "_NET_MOVERESIZE_WINDOW");
    request.data.data32[0] = kStaticGravity | kAllFourGiven | kFromTheUser;
    request.data.data32[1] = uint32_t(client.x());
    request.data.data32[2] = uint32_t(client.y());
    request.data.data32[3] = uint32_t(client.width());
    request.data.data32[4] = uint32_t(client.height());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
}

void askWindowManagerToSetState(quint32 window, WindowState state, bool on)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    constexpr uint32_t kFromTheUser = 2;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = internedAtom(connection, "_NET_WM_STATE");
    request.data.data32[0] = on ? 1 : 0;
    if (state == WindowState::Maximised) {
        request.data.data32[1] = internedAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
        request.data.data32[2] = internedAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    } else {
        request.data.data32[1] = internedAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    }
    request.data.data32[3] = kFromTheUser;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
}
