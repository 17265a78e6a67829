#pragma once

#include <QRect>

class QWidget;

// Where a window opens from the place and size that an account or the
// preferences keep for it: StoredGeometry::onScreen, the account window's
// rule, on the available area of the display that holds the kept top left
// (or of the first display), with the window's own minimum size. A window
// stored larger than the screen (a damaged or foreign document) opens at
// the screen's size, never at thousands of pixels that freeze the program.
// The window's frame stays on the screen as well, once the system has told
// its size (the window is made here, if it was not yet).
namespace ScreenFit {

// stored: the window's client area (geometry(), never the frame), except
// for the addedHeight that the window lays over the height kept (its menu
// bar, for a window that keeps the size of what lies below it). The result
// is in the same terms as stored: the caller keeps it, so that the next
// save writes what the window shows.
QRect place(const QWidget *window, const QRect &stored, int addedHeight = 0);

} // namespace ScreenFit
