#pragma once

#include <QMargins>
#include <QRect>
#include <QtGlobal>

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

// Waits until the window manager has handled every request this program
// sent it so far (a move, a resize), and this program has taken in what it
// answered: a window then stands where the window manager put it last, not
// where an answer still on its way would put it. The window manager is
// asked for the frame it would give a window never shown
// (_NET_REQUEST_FRAME_EXTENTS); it answers requests in order, and its answer
// comes after its answers to those before. False when no answer comes in a
// long while.
bool waitForWindowManager();

// Asks the window manager to move and resize a window (of any program on the
// server, by its X11 id), as a user does with its frame: its client area to
// client, on the root. The move is the window manager's to make: the window
// stands there once the window manager has made it, which the program that
// owns the window sees.
void askWindowManagerToPlace(quint32 window, const QRect &client);
