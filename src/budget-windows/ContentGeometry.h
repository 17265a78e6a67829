#pragma once

#include <QRect>

#include <functional>

class QMainWindow;

// The place and size that the account keeps for one of its windows: the
// top left of the window's client area (geometry(), never the frame) and
// the size of its content below the menu bar, which is what the controls
// are laid out in. Storing and restoring the same values never makes a
// window creep.
namespace ContentGeometry {

int menuBarHeight(const QMainWindow *window);
QRect get(const QMainWindow *window);
void set(QMainWindow *window, const QRect &placeAndContentSize);
// Opens the window from the place and content size the account keeps,
// fitted to the screen (ScreenFit::place, the menu bar laid over the kept
// height); keep stores where it opens.
void place(QMainWindow *window, const QRect &placeAndContentSize, std::function<void(const QRect &)> keep);
// The smallest content the window may have (the window comes down below it
// only where its content scrolls, on a screen too small for it).
void setMinimumContentSize(QMainWindow *window, const QSize &size);

} // namespace ContentGeometry
