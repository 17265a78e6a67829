#pragma once

#include <QPoint>
#include <QRect>

// The part of a display that windows may occupy (its available area), as
// the windowing system reports it, asked afresh at each call.
namespace ScreenArea {

// The available area of the first display, where a document's windows are
// kept when it is read; a large area when there is no display (a program
// without windows).
QRect first();

// The available area of the display that holds the point, or the first
// display's when none does: a window kept on a second display reopens there,
// one kept where no display is any more comes to the first.
QRect around(const QPoint &point);

} // namespace ScreenArea
