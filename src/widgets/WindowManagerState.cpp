/*
 * Decides whether a window stands in its normal layout from two property reads, each waiting for
 * the server's reply: the _NET_WM_STATE list first, then WM_STATE if nothing in that list settles
 * it. Either can make the answer false. A property that is missing or of another shape says
 * nothing against the window, so true is also the answer when neither can be read.
 */
#include "widgets/WindowManagerState.h"

#include "widgets/X11Display.h"

#include <QWindow>

namespace WindowManagerState {

namespace {

using X11Display::atom;
using X11Display::owned;

// The names of the states, the same for the whole display.
struct Atoms
{
    explicit Atoms(xcb_connection_t *connection)
        : netState(atom(connection, "_NET_WM_STATE")),
          maximisedAcross(atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ")),
          maximisedDown(atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT")),
          fullScreen(atom(connection, "_NET_WM_STATE_FULLSCREEN")),
          hidden(atom(connection, "_NET_WM_STATE_HIDDEN")),
          iccState(atom(connection, "WM_STATE"))
    {
    }

    xcb_atom_t netState, maximisedAcross, maximisedDown, fullScreen, hidden, iccState;
};

constexpr uint32_t kIconic = 3;

} // namespace

std::optional<bool> laidOut(const QWindow *window)
{
    xcb_connection_t *connection = X11Display::programConnection();
    if (!connection || !window)
        return std::nullopt;
    // Looked up at the first call that has a connection and kept for the run: six round trips,
    // made once.
    static const Atoms atoms(connection);
    const auto id = xcb_window_t(window->winId());
    const auto states = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atoms.netState, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (states && states->type == XCB_ATOM_ATOM && states->format == 32) {
        const auto *names = static_cast<const xcb_atom_t *>(xcb_get_property_value(states.get()));
        // The length is in bytes: 12 bytes are 3 atoms.
        const int count = xcb_get_property_value_length(states.get()) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count; ++i) {
            const xcb_atom_t name = names[i];
            if (name == atoms.maximisedAcross || name == atoms.maximisedDown || name == atoms.fullScreen
                || name == atoms.hidden)
                return false;
        }
    }
    // WM_STATE has its own atom as its type; only its first 32-bit field, the state, is read.
    const auto icc = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atoms.iccState, atoms.iccState, 0, 1), nullptr));
    if (icc && icc->format == 32 && xcb_get_property_value_length(icc.get()) >= 4
        && *static_cast<const uint32_t *>(xcb_get_property_value(icc.get())) == kIconic)
        return false;
    return true;
}

} // namespace WindowManagerState
