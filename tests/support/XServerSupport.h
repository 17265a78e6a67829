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
// where an answer still on its way would put it, and keeps that place. The window manager is
// asked to move a window of the program that is never shown, which every
// window manager does as asked, in order: the program sees it moved after
// what the window manager did before. False when that does not come in a
// long while.
bool waitForWindowManager();

// Asks the window manager to move and resize a window (of any program on the
// server, by its X11 id), as a user does with its frame: its client area to
// client, on the root. The move is the window manager's to make: the window
// stands there once the window manager has made it, which the program that
// owns the window sees.
void askWindowManagerToPlace(quint32 window, const QRect &client);

// What a window may be asked to be, by its title bar's buttons or a double
// click on it.
enum class WindowState { Maximised, FullScreen };

// Asks the window manager to put a window (of any program on the server,
// by its X11 id) in that state, or back from it, as a user does
// (_NET_WM_STATE). The window manager does it in its own order: the window
// stands so once the window manager has done it (waitForWindowManager).
void askWindowManagerToSetState(quint32 window, WindowState state, bool on);
