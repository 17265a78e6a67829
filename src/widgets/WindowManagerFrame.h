#pragma once

#include <QMargins>

#include <optional>

class QWindow;

// The frame the window manager will draw around a window not yet shown
// (title bar, borders, a resize grip or none), asked of the window manager
// itself: an X11 window manager that offers it answers for that very window
// (_NET_REQUEST_FRAME_EXTENTS), from the kind, the decorations and the size
// limits the window already carries. Nothing where the window system has no
// such question, or no answer comes.
namespace WindowManagerFrame {

std::optional<QMargins> ask(QWindow *window);

} // namespace WindowManagerFrame
