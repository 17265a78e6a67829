#include "support/XServerSupport.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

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
