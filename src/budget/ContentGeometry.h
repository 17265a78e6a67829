#pragma once

#include <QRect>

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
// The place and content size the window opens at from those the account
// keeps: the whole window within the screen (ScreenFit), at least its minimum.
QRect onScreen(const QMainWindow *window, const QRect &placeAndContentSize);
// The smallest content the window may have.
void setMinimumContentSize(QMainWindow *window, const QSize &size);

} // namespace ContentGeometry
