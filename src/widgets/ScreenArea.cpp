/*
 * Reads Qt's screen list afresh, with a fixed rectangle standing in when there is no GUI
 * application or no screen.
 */
#include "widgets/ScreenArea.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace ScreenArea {

namespace {

bool hasScreens()
{
    // The cast gives null for a plain QCoreApplication or none, and the list is then not read.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && !QGuiApplication::screens().isEmpty();
}

} // namespace

QRect first()
{
    if (!hasScreens())
        return QRect(0, 0, 32000, 32000);
    return QGuiApplication::screens().first()->availableGeometry();
}

QRect around(const QPoint &point)
{
    if (!hasScreens())
        return first();
    if (const QScreen *screen = QGuiApplication::screenAt(point))
        return screen->availableGeometry();
    return first();
}

} // namespace ScreenArea
