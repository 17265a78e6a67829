#pragma once

#include <optional>

class QWindow;

// What the window manager has made of a window, read from the window system
// as it stands now, not as the toolkit last heard it: the toolkit keeps a
// state the window manager has since dropped (it never hears of a state
// list deleted whole, as fluxbox leaves full screen), and knows nothing of a
// window maximised one way only.
namespace WindowManagerState {

// Whether the window stands as the user laid it out: maximised in neither
// direction, not full screen, not minimised. Nothing where the window system
// keeps no such state (no X11).
std::optional<bool> laidOut(const QWindow *window);

} // namespace WindowManagerState
