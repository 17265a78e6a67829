#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// For the tests that run on an X server with a window manager (see
// XServer.h): what the window manager made of a window.

// Waits until the window is shown, exposed and framed by the window manager
// (its frame's margins known), and the window manager has placed it; false
// when that does not happen in a long while (a window without a frame, a
// window manager that died).
bool waitForFrame(QWidget *window);
// The window's frame on the screen: title bar, borders, and what the window
// carries (its menu bar) inside them.
QRect frameOnScreen(const QWidget *window);
// The frame's margins around the window's client area.
QMargins frameMargins(const QWidget *window);
