#include "widgets/ScreenFit.h"

#include "document/StoredGeometry.h"
#include "widgets/ScreenArea.h"

#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace ScreenFit {

QRect place(const QWidget *window, const QRect &stored, int addedHeight)
{
    // The smallest size the window takes: the one set on it, or the one its
    // layout asks for (a main window's menu bar and content).
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
    // The window's frame, where the system has told it, stays on the screen
    // too: its borders beside and below the window (the rule keeps room for
    // a title bar above). Made now, the window knows its frame before it is
    // placed, and the system has no reason to move it.
    window->winId();
    const QWindow *handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QRect area =
        ScreenArea::around(stored.topLeft()).adjusted(frame.left(), 0, -frame.right(), -frame.bottom());
    const QRect fitted = StoredGeometry::onScreen(stored.x(), stored.y(), stored.width(),
                                                  stored.height() + addedHeight, minimum, area);
    return fitted.adjusted(0, 0, 0, -addedHeight);
}

} // namespace ScreenFit
